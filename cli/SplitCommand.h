#pragma once

#include "CommandLine.h"

#include <QStringList>
#include <QTextStream>

// ksicons split [--force] SHEET DIR: the icons found on a picture of a grid of 22 x 22 icons
// (SheetGrid), as DIR/1.bmp, DIR/2.bmp, ... in reading order, blank tiles skipped; it says what
// it found on one line. A picture without such a grid is refused and nothing is written.
class SplitCommand {
public:
    static const CommandLine::Definition& definition();
    static int run(const QStringList& arguments, QTextStream& out, QTextStream& err);
};
