#pragma once

#include <QStringList>
#include <QTextStream>

// The command-line companion: list, extract and create calculator files of icons, send them to a
// calculator and receive them back.
// Exit status: 0 done, 1 the files did not allow it, 2 a wrong command line.
class Cli {
public:
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;
    static constexpr int kUsage = 2;

    // arguments excludes the program's name.
    static int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

    // One line per command, made from the commands' definitions.
    static QString usage();
};
