#pragma once

#include "Command.h"

#include <QStringList>
#include <QTextStream>

#include <vector>

// The command-line companion: list, extract and create calculator files of icons, send them to a
// calculator and receive them back.
// Exit status: 0 done, 1 the files did not allow it, 2 a wrong command line.
class Cli {
public:
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;
    // A wrong command line: one line says what is wrong (CommandLine::refuse), and run() adds
    // one that points at the command's help.
    static constexpr int kUsage = 2;

    // What every line the companion writes on standard error starts with.
    static constexpr char kPrefix[] = "ksicons: ";
    // Why an existing file was left as it was.
    static QString existsWithoutForce(const QString& path) {
        return path + QLatin1String(" exists; --force replaces it");
    }

    // arguments excludes the program's name. "COMMAND --help" and "help COMMAND" print that
    // command's usage and options.
    static int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

    // One line per command, made from the commands' definitions.
    static QString usage();

    // Every command, in the usage's order; without the ones on pictures when they cannot be
    // loaded. The manual and the shell completions are made from them.
    static std::vector<Command> commands();

    // The line after a wrong command line: where to read how it is written.
    static QString seeHelp(const QString& command);
};
