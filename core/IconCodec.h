#pragma once

#include "IconBitmap.h"
#include "IconCanvas.h"

#include <string>

// Draws the picture file on the canvas and samples its 66 bitmap bytes; the picture stays on the
// canvas. Fails as drawPictureFile does when the file cannot be drawn: no blank icon is ever made
// up for it.
Result<IconBitmap> encodeIcon(IconCanvas& canvas, const std::string& path);

// Samples whatever the canvas holds.
IconBitmap sampleCanvas(const IconCanvas& canvas);

// Renders the bitmap on the cleared canvas. Bits beyond the right edge are dropped.
void renderIcon(IconCanvas& canvas, const IconBitmap& bitmap);

// Renders the bitmap on the cleared canvas and saves it as a BMP file at path. Bits beyond the
// right edge are dropped. The error is the system's reason.
Status decodeIcon(IconCanvas& canvas, const IconBitmap& bitmap, const std::string& path);
