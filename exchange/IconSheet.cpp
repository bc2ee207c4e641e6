/*
 * Draws a database's icons onto a one-bit sheet laid out as a grid of cells. Each cell holds an
 * icon, with its name in PixelFont below it when labels are asked for. Every pixel becomes a scale
 * x scale block of the sheet. sizeOf() and draw() share cellWidth() and the same cell height, so
 * the image that draw() allocates fits the cells it places. draw() refuses a sheet over Picture's
 * decode limit and one that cannot be allocated.
 */
#include "IconSheet.h"

#include "CalcCharset.h"
#include "Picture.h"
#include "PixelFont.h"

#include <algorithm>
#include <cassert>
#include <string>

namespace {

std::u32string labelOf(const PayloadRecord& icon) {
    return CalcCharset::toText(icon.name).toStdU32String();
}

bool isBlack(const IconBitmap& bitmap, int x, int y) {
    // Rows are kIconBytesPerRow bytes, with the leftmost pixel in the top bit. For x = 10 this
    // reads byte 1 of the row with the mask 0x80 >> 2 = 0x20.
    const auto byte =
        bitmap[static_cast<std::size_t>(y) * kIconBytesPerRow + static_cast<std::size_t>(x / 8)];
    return (byte & (0x80 >> (x % 8))) != 0;
}

// Sets a block of scale x scale pixels of a one-bit picture, whose set bits are black.
void setBlock(QImage& sheet, int left, int top, int scale) {
    for (int y = top; y < top + scale; ++y) {
        uchar* row = sheet.scanLine(y);
        for (int x = left; x < left + scale; ++x) {
            // Format_Mono uses the same bit order, and with colour 1 black, a set bit shows black.
            row[x >> 3] = static_cast<uchar>(row[x >> 3] | (0x80 >> (x & 7)));
        }
    }
}

} // namespace

int IconSheet::cellWidth(std::span<const PayloadRecord> icons, const Layout& layout) {
    // Cells are at least as wide as an icon; with labels, the widest label widens every cell.
    int width = kIconSide;
    if (layout.labels) {
        for (const PayloadRecord& icon : icons) {
            width = std::max(width, PixelFont::textWidth(labelOf(icon)));
        }
    }
    return width;
}

QSize IconSheet::sizeOf(std::span<const PayloadRecord> icons, const Layout& layout) {
    assert(layout.scale >= 1 && layout.scale <= kMaxScale && layout.columns >= 1);
    const qint64 count = static_cast<qint64>(icons.size());
    // The column count is at most the number of icons and at least 1. Three icons in 8 columns
    // make a sheet 3 cells wide, and an empty list still gives one cell.
    const qint64 columns = std::min<qint64>(layout.columns, std::max<qint64>(count, 1));
    // Rows round up: 10 icons in 4 columns give 3 rows.
    const qint64 rows = std::max<qint64>((count + layout.columns - 1) / layout.columns, 1);
    const qint64 cellHeight = kIconSide + (layout.labels ? kLabelGap + PixelFont::kHeight : 0);
    // Each cell has a gutter before it, and one more gutter follows the last cell.
    const qint64 width = columns * (cellWidth(icons, layout) + kGutter) + kGutter;
    const qint64 height = rows * (cellHeight + kGutter) + kGutter;
    // Past what a QSize holds, the sheet is refused as too large anyway.
    const qint64 cap = 1 << 30;
    // The sums are kept in qint64 so that multiplying by scale cannot overflow an int. The cap of
    // 2^30 then still fits in one.
    return {static_cast<int>(std::min(width * layout.scale, cap)),
            static_cast<int>(std::min(height * layout.scale, cap))};
}

Result<QImage> IconSheet::draw(std::span<const PayloadRecord> icons, const Layout& layout) {
    const QSize size = sizeOf(icons, layout);
    if (!Picture::fitsDecodeLimit(size)) {
        return failure("would be " + std::to_string(size.width()) + " x " +
                           std::to_string(size.height()) + " pixels, too large to read back",
                       FailureKind::TooManyPixels);
    }
    QImage sheet(size, QImage::Format_Mono);
    if (sheet.isNull()) {
        return failure("would be " + std::to_string(size.width()) + " x " +
                           std::to_string(size.height()) + " pixels, more than memory holds",
                       FailureKind::TooManyPixels);
    }
    // Index 0 is white and index 1 is black, so fill(0) starts the sheet all white.
    sheet.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    sheet.fill(0);
    const int s = layout.scale;
    const int cell = cellWidth(icons, layout);
    const int cellHeight = kIconSide + (layout.labels ? kLabelGap + PixelFont::kHeight : 0);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // Icons fill the grid left to right, one row after another.
        const int column = static_cast<int>(i % static_cast<std::size_t>(layout.columns));
        const int row = static_cast<int>(i / static_cast<std::size_t>(layout.columns));
        const int cellLeft = kGutter + column * (cell + kGutter);
        const int top = kGutter + row * (cellHeight + kGutter);
        // A label wider than the icon centres the icon above it.
        const int left = cellLeft + (cell - kIconSide) / 2;
        for (int y = 0; y < kIconSide; ++y) {
            for (int x = 0; x < kIconSide; ++x) {
                if (isBlack(icons[i].bitmap, x, y)) {
                    setBlock(sheet, (left + x) * s, (top + y) * s, s);
                }
            }
        }
        if (layout.labels) {
            const std::u32string label = labelOf(icons[i]);
            // The label is centred in its cell. Positions are in unscaled units, and setBlock
            // multiplies them by s.
            const int labelLeft = cellLeft + (cell - PixelFont::textWidth(label)) / 2;
            PixelFont::forEachPixel(label, labelLeft, top + kIconSide + kLabelGap,
                                    [&](int x, int y) { setBlock(sheet, x * s, y * s, s); });
        }
    }
    return sheet;
}
