#pragma once

#include "Result.h"

#include <string>

// A 22 x 22 drawing surface with a white background and black ink. It keeps its pixels whether
// or not anything shows it. A pixel counts as set only when it is exactly black.
class IconCanvas {
public:
    virtual ~IconCanvas() = default;

    virtual void clear() = 0;
    // Draws the picture file at the top-left corner at natural size, replacing the whole
    // content. On failure the canvas is left clear and the error, a predicate to put behind the
    // file's name, says why: "cannot be opened: Permission denied", "is not a regular file",
    // "is not a picture that can be read".
    virtual Status drawPictureFile(const std::string& path) = 0;
    virtual bool isBlack(int x, int y) const = 0;
    virtual void setBlack(int x, int y) = 0;
    // Saves the whole canvas as a BMP file; the error is the system's reason.
    virtual Status saveBmp(const std::string& path) const = 0;
};
