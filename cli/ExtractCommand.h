#pragma once

#include <QStringList>
#include <QTextStream>

// ksicons extract FILE DIR: DIR/1.bmp, DIR/2.bmp, ... for every entry, 22 x 22, black on white.
class ExtractCommand {
public:
    static int run(const QStringList& arguments, QTextStream& out, QTextStream& err);
};
