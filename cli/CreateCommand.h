#pragma once

#include "CommandLine.h"

#include <QStringList>
#include <QTextStream>

// ksicons create --model ti89|ti92p --output OUT [--force] [--manifest FILE] [INPUT ...]:
// one calculator file from the manifest's lines, then pictures and calculator files.
class CreateCommand {
public:
    static const CommandLine::Definition& definition();
    static int run(const QStringList& arguments, QTextStream& out, QTextStream& err);
};
