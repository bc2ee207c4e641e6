#pragma once

#include "Payload.h"
#include "Result.h"

#include <QImage>
#include <QSize>

#include <cstddef>
#include <span>

// A whole set of icons in one picture: in the database's order, left to right and top to
// bottom, each at a whole multiple of its size, black on white. Margins and gutters are
// kGutter pixels at scale 1 and grow with the scale, so that a sheet drawn at scale N is the
// sheet at scale 1 enlarged N times; without labels, SheetGrid reads every sheet drawn here
// back exactly. With labels, each icon's name stands below it in the pixel font.
class IconSheet {
public:
    static constexpr int kGutter = 4;
    static constexpr int kDefaultColumns = 16;
    static constexpr int kMaxScale = 16;
    // Between an icon and its label, at scale 1.
    static constexpr int kLabelGap = 2;

    struct Layout {
        int scale = 1;                 // 1 to kMaxScale
        int columns = kDefaultColumns; // at least 1
        bool labels = false;
    };

    // The picture's size for these icons; its cells are wide enough for the widest label.
    static QSize sizeOf(std::span<const PayloadRecord> icons, const Layout& layout);

    // The sheet, one bit a pixel (white 0, black 1). Fails, as a predicate to put behind the
    // sheet's name, when the picture would be too large for any reader of pictures to decode:
    // "would be W x H pixels, too large to read back".
    static Result<QImage> draw(std::span<const PayloadRecord> icons, const Layout& layout);

private:
    static int cellWidth(std::span<const PayloadRecord> icons, const Layout& layout);
};
