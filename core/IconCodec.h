#pragma once

#include "IconBitmap.h"
#include "IconCanvas.h"

#include <optional>
#include <set>
#include <string>

// Draws the picture file on the canvas and samples its 66 bitmap bytes; the picture stays on the
// canvas. Empty when the file cannot be drawn: no blank icon is ever made up for it.
std::optional<IconBitmap> encodeIcon(IconCanvas& canvas, const std::string& path);

// Samples whatever the canvas holds.
IconBitmap sampleCanvas(const IconCanvas& canvas);

// Renders the bitmap on the cleared canvas. Bits beyond the right edge are dropped.
void renderIcon(IconCanvas& canvas, const IconBitmap& bitmap);

// Renders the bitmap on the cleared canvas and saves it as a BMP file at path. Bits beyond the
// right edge are dropped. False when the file cannot be written.
bool decodeIcon(IconCanvas& canvas, const IconBitmap& bitmap, const std::string& path);

// Name of the scratch picture of entry k: "temp" + k + ".bmp", or, when an entry already uses that
// name, "temp" + k + "-" + m + ".bmp" with the smallest m from 2 that no entry uses.
std::string scratchPictureName(int k, const std::set<std::string>& namesInUse);

// True for every name scratchPictureName can return.
bool isScratchPictureName(const std::string& name);
