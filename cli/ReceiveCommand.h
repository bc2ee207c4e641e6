#pragma once

#include "CommandLine.h"

#include <QStringList>
#include <QTextStream>

// ksicons receive [--cable KIND] [--port N] --model ti89|ti92p|v200 [--folder F] [--force]
// NAME OUT: receives a database variable from the calculator into a calculator file.
class ReceiveCommand {
public:
    static const CommandLine::Definition& definition();
    static int run(const QStringList& arguments, QTextStream& out, QTextStream& err);
};
