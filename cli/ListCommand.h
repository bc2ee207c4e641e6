#pragma once

#include <QStringList>
#include <QTextStream>

// ksicons list FILE: one line per entry, number, name, comment and record size, tab-separated.
class ListCommand {
public:
    static int run(const QStringList& arguments, QTextStream& out, QTextStream& err);
};
