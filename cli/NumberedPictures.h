#pragma once

#include "IconBitmap.h"

#include <QString>
#include <QTextStream>

#include <cstddef>
#include <functional>

// Icons written as DIR/1.bmp, DIR/2.bmp, ... as extract and split write them: the folder made
// if need be, every name checked before any file is written, then all written together, each
// picture made as its file is written (the memory of one picture, not of every one).
class NumberedPictures {
public:
    // Writes count icons, the i-th (from 0) given by iconAt, into dir; an existing picture is
    // replaced only with force. Says what failed on err; the companion's exit status.
    static int write(const QString& dir, std::size_t count,
                     const std::function<const IconBitmap&(std::size_t)>& iconAt, bool force,
                     QTextStream& err);
};
