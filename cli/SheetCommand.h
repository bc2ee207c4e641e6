#pragma once

#include "CommandLine.h"

#include <QStringList>
#include <QTextStream>

// ksicons sheet [--scale N] [--columns N] [--labels] [--force] FILE OUT: every icon of FILE in
// one picture (IconSheet), in the database's order, black on white; OUT's extension says its
// format (.png, .bmp, .pbm). Without --labels, split reads it back exactly.
class SheetCommand {
public:
    static const CommandLine::Definition& definition();
    static int run(const QStringList& arguments, QTextStream& out, QTextStream& err);
};
