#pragma once

#include "CommandLine.h"

#include <QStringList>
#include <QTextStream>

// ksicons send [--cable KIND] [--port N] FILE...: sends calculator files; succeeds only when
// the calculator has acknowledged every one.
class SendCommand {
public:
    static const CommandLine::Definition& definition();
    static int run(const QStringList& arguments, QTextStream& out, QTextStream& err);
};
