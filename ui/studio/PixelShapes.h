#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

// Drawing on an icon held as a QImage (Format_RGB32, black ink on white): the shapes of the pixel
// editor's tools and its changes of the whole picture. Cells outside the image are left out.
namespace pixelshapes {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

// A white image of size, 22 x 22 by default.
QImage blank(QSize size = {22, 22});
// A white image of size with picture's pure black pixels (from its top-left corner): only pure
// black counts, as on the calculator; transparency and every other colour are white.
QImage pureBlackOf(const QImage& picture, QSize size = {22, 22});
// The smallest rectangle holding both cells.
QRect boxOf(QPoint a, QPoint b);

// Bresenham's: every cell the line crosses, no gaps at any slope.
void plotLine(QImage& image, QPoint from, QPoint to, QRgb colour);
void plotRectangle(QImage& image, QPoint a, QPoint b, QRgb colour, bool filled);
// The ellipse that touches every side of the box from a to b, symmetric in both axes.
void plotEllipse(QImage& image, QPoint a, QPoint b, QRgb colour, bool filled);
// The area of start's colour reached from start through edges, not corners.
void floodFill(QImage& image, QPoint start, QRgb colour);

// A quarter turn clockwise, for a square image.
QImage rotated(const QImage& image);
// Moved by (dx, dy) round the edges, so that shifting back restores every pixel.
QImage shifted(const QImage& image, int dx, int dy);
// pixels laid over image with their top-left corner at at, opaque, cut off at image's edges.
void paste(QImage& image, const QImage& pixels, QPoint at);

} // namespace pixelshapes
