#pragma once

#include "CommandLine.h"

#include <QStringList>
#include <QTextStream>

// ksicons extract [--force] FILE DIR: DIR/1.bmp, DIR/2.bmp, ... for every entry, 22 x 22, black
// on white. Existing files are replaced only with --force, and never written through.
class ExtractCommand {
public:
    static const CommandLine::Definition& definition();
    static int run(const QStringList& arguments, QTextStream& out, QTextStream& err);
};
