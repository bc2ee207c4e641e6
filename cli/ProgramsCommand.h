#pragma once

#include "CommandLine.h"

#include <QStringList>
#include <QTextStream>

// ksicons programs [--cable KIND] [--port N] [--model ti89|ti92p|v200] [--database DB]
// ksicons programs [--database DB] FILE...
// Lists the programs on the calculator, or in calculator files, one per line, sorted by folder
// and name: FOLDER\NAME, kind, size and, with --database, whether DB has an icon of that name.
class ProgramsCommand {
public:
    static const CommandLine::Definition& definition();
    static int run(const QStringList& arguments, QTextStream& out, QTextStream& err);
};
