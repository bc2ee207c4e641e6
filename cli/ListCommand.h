#pragma once

#include "CommandLine.h"
#include "IconFileReader.h"

#include <QStringList>
#include <QTextStream>

// ksicons list FILE: one line per entry, number, name, comment and record size, tab-separated.
class ListCommand {
public:
    static const CommandLine::Definition& definition();
    static int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

    // Text with backslashes and control characters escaped, so that every icon stays one line
    // of four fields.
    static QString escaped(const QString& text);

    // The icons of a calculator file, as list and extract read them; the error is a sentence
    // that names the file.
    static Result<IconFile> readIcons(const QString& path);
};
