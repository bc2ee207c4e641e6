/*
 * Draws the editor's shapes and whole-picture changes on RGB32 images. The shape functions and
 * paste write through the file-local plot, which skips cells outside the image, so ends or boxes
 * beyond the edge are clipped. The transforms build a fresh white image with blank and copy every
 * pixel into its new place.
 */
#include "PixelShapes.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace pixelshapes {

QImage blank(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

QImage pureBlackOf(const QImage& picture, QSize size) {
    QImage icon = blank(size);
    // Converting to ARGB32 lets pixel() be compared directly with kBlack, which has full alpha, so
    // black that is not fully opaque stays white.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    // Only the overlap of picture and size is read: a smaller picture leaves the rest white, and a
    // larger one is cropped to its top-left part.
    for (int y = 0; y < std::min(size.height(), argb.height()); ++y) {
        for (int x = 0; x < std::min(size.width(), argb.width()); ++x) {
            if (argb.pixel(x, y) == kBlack) {
                icon.setPixel(x, y, kBlack);
            }
        }
    }
    return icon;
}

// The rectangle includes both corners: boxOf((5,2),(1,7)) has left 1, top 2, right 5 and bottom 7,
// so it is 5 cells wide and 6 tall.
QRect boxOf(QPoint a, QPoint b) {
    return {QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
            QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))};
}

namespace {

void plot(QImage& image, int x, int y, QRgb colour) {
    if (image.rect().contains(x, y)) {
        image.setPixel(x, y, colour);
    }
}

} // namespace

void plotLine(QImage& image, QPoint from, QPoint to, QRgb colour) {
    int x = from.x(), y = from.y();
    // dy is kept negative so one error term, dx + dy, covers both axes: e2 >= dy steps x and e2 <=
    // dx steps y, both at once on a diagonal. From (0,0) to (3,1) the error starts at 2 and the
    // cells are (0,0), (1,0), (2,1), (3,1).
    const int dx = std::abs(to.x() - x), dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1, sy = y < to.y() ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        plot(image, x, y, colour);
        // The loop ends only on reaching to exactly; when from equals to, one cell is plotted.
        if (x == to.x() && y == to.y()) {
            return;
        }
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void plotRectangle(QImage& image, QPoint a, QPoint b, QRgb colour, bool filled) {
    const QRect r = boxOf(a, b);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            // A box one cell wide or tall is all edge, so the outline and the filled shape come
            // out the same.
            const bool edge = x == r.left() || x == r.right() || y == r.top() || y == r.bottom();
            if (filled || edge) {
                plot(image, x, y, colour);
            }
        }
    }
}

void plotEllipse(QImage& image, QPoint a, QPoint b, QRgb colour, bool filled) {
    // Zingl's rasterisation of the ellipse inscribed in a rectangle: integer steps from the ends
    // of the horizontal axis along the four quadrants at once, so both halves mirror exactly.
    const QRect box = boxOf(a, b);
    // These are the coordinate differences, one less than the box's sides; long long keeps
    // products of squares times 8 from overflowing int on large boxes.
    long long width = box.width() - 1, height = box.height() - 1;
    const long long oddHeight = height & 1;
    long long dx = 4 * (1 - width) * height * height;
    long long dy = 4 * (oddHeight + 1) * width * width;
    long long error = dx + dy + oddHeight * width * width;
    int x0 = box.left(), x1 = box.right();
    // The two start rows straddle the middle. A box 5 cells tall (height 4) starts both at top +
    // 2, while one 6 cells tall (height 5) starts y0 at top + 3 and y1 at top + 2.
    int y0 = box.top() + static_cast<int>((height + 1) / 2);
    int y1 = y0 - static_cast<int>(oddHeight);
    const long long stepY = 8 * width * width, stepX = 8 * height * height;

    // Each row's leftmost and rightmost cell; a filled ellipse is every cell between them.
    std::vector<std::pair<int, int>> rows(static_cast<std::size_t>(box.height()),
                                          {box.right() + 1, box.left() - 1});
    auto mark = [&](int x, int y) {
        // The span is recorded even when plot clips the cell, so an ellipse partly outside the
        // image still fills its visible rows correctly.
        auto& [left, right] = rows[static_cast<std::size_t>(y - box.top())];
        left = std::min(left, x);
        right = std::max(right, x);
        plot(image, x, y, colour);
    };
    // Each pass marks the four mirrored points. Then, by the error, it steps the rows outward, the
    // columns inward, or both, until the columns cross.
    do {
        mark(x1, y0);
        mark(x0, y0);
        mark(x0, y1);
        mark(x1, y1);
        const long long e2 = 2 * error;
        if (e2 <= dy) {
            ++y0;
            --y1;
            error += dy += stepY;
        }
        if (e2 >= dx || 2 * error > dy) {
            ++x0;
            --x1;
            error += dx += stepX;
        }
    } while (x0 <= x1);
    // A flat ellipse stops early: finish its tips.
    while (y0 - y1 <= height) {
        mark(x0 - 1, y0);
        mark(x1 + 1, y0++);
        mark(x0 - 1, y1);
        mark(x1 + 1, y1--);
    }
    if (filled) {
        for (int y = box.top(); y <= box.bottom(); ++y) {
            const auto [left, right] = rows[static_cast<std::size_t>(y - box.top())];
            for (int x = left; x <= right; ++x) {
                plot(image, x, y, colour);
            }
        }
    }
}

// Uses an explicit stack rather than recursion. Neighbours are pushed without checks, and the test
// on popping discards those outside the image or of another colour.
void floodFill(QImage& image, QPoint start, QRgb colour) {
    if (!image.rect().contains(start)) {
        return;
    }
    const QRgb from = image.pixel(start);
    // Without this return, filled cells would still match from and would be pushed again without
    // end.
    if (from == colour) {
        return;
    }
    std::vector<QPoint> pending{start};
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        if (!image.rect().contains(p) || image.pixel(p) != from) {
            continue;
        }
        image.setPixel(p, colour);
        pending.insert(pending.end(),
                       {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
}

QImage rotated(const QImage& image) {
    // Cell (x, y) goes to (height-1-y, x): in a 22 x 22 image the top-left corner (0,0) lands at
    // (21,0), the top-right one.
    QImage after = blank(image.size().transposed());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            after.setPixel(image.height() - 1 - y, x, image.pixel(x, y));
        }
    }
    return after;
}

QImage shifted(const QImage& image, int dx, int dy) {
    QImage after = blank(image.size());
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The double modulo keeps the result non-negative for negative shifts. With x 0, dx -1
            // and w 22, (-1 % 22 + 22) % 22 is 21, so the left column wraps to the right.
            after.setPixel(((x + dx) % w + w) % w, ((y + dy) % h + h) % h, image.pixel(x, y));
        }
    }
    return after;
}

// Every pixel is copied as it is, so white cells in pixels overwrite the image too.
void paste(QImage& image, const QImage& pixels, QPoint at) {
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            plot(image, at.x() + x, at.y() + y, pixels.pixel(x, y));
        }
    }
}

} // namespace pixelshapes
