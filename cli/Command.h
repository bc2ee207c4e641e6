#pragma once

#include "CommandLine.h"

#include <QStringList>
#include <QTextStream>

// One command of the companion: its definition (name, usage, options) and what runs it, given
// the arguments after the command's name; it returns the exit status.
struct Command {
    const CommandLine::Definition& (*definition)();
    int (*run)(const QStringList& arguments, QTextStream& out, QTextStream& err);
};
