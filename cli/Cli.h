#pragma once

#include "IconFileReader.h"

#include <QStringList>
#include <QTextStream>

#include <optional>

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

    static const char* usage();

    // Reads the icons of a calculator file; empty, with a line on err, when it cannot.
    static std::optional<IconFile> readIcons(const QString& path, QTextStream& err);

    // The value of the option at arguments[i], moving i onto it; empty when there is none, or
    // when what follows is another option rather than a value.
    static std::optional<QString> optionValue(const QStringList& arguments, qsizetype& i);
};
