#pragma once

#include "IconBitmap.h"
#include "IconDatabase.h"
#include "Payload.h"
#include "TestFiles.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

// Icons and sheets drawn by hand for the tests of icon sheets.
namespace sheeticons {

inline bool isBlack(const IconBitmap& b, int x, int y) {
    return (b[static_cast<std::size_t>(3 * y + x / 8)] & (0x80 >> (x % 8))) != 0;
}

inline void setBlack(IconBitmap& b, int x, int y) {
    b[static_cast<std::size_t>(3 * y + x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
}

// count different icons, none blank. Every third one is drawn only in its middle (columns and
// rows 6 to 15), so that its white border leaves the grid free to shift; the rest reach
// their edges.
inline std::vector<PayloadRecord> icons(int count, unsigned seed = 7) {
    std::mt19937 random(seed);
    std::vector<PayloadRecord> out;
    for (int i = 0; i < count; ++i) {
        PayloadRecord icon;
        icon.name = "ICON" + std::to_string(i + 1);
        const bool narrow = i % 3 == 2;
        const int from = narrow ? 6 : 0;
        const int to = narrow ? 16 : kIconSide;
        for (int y = from; y < to; ++y) {
            for (int x = from; x < to; ++x) {
                if (random() % 3 == 0) {
                    setBlack(icon.bitmap, x, y);
                }
            }
        }
        setBlack(icon.bitmap, from + i % (to - from), from); // never blank
        out.push_back(icon);
    }
    return out;
}

struct Drawn {
    int left = 4; // margins
    int top = 4;
    int right = 4;
    int bottom = 4;
    int gutterX = 4;
    int gutterY = 4;
    int columns = 16;
    int scale = 1;
    QColor ink = Qt::black;
    QColor paper = Qt::white;
    // Tiles left blank, by their place in reading order (from 0).
    std::vector<int> blanks;
};

// The default layout with what set changes.
inline Drawn drawn(const std::function<void(Drawn&)>& set) {
    Drawn d;
    set(d);
    return d;
}

// A sheet drawn as another program might: the icons in reading order over the tiles that are
// not blank, every tile the grid has (a last row filled with blanks too).
inline QImage drawSheet(const std::vector<PayloadRecord>& icons, const Drawn& d, int tiles) {
    const int rows = (tiles + d.columns - 1) / d.columns;
    const int side = kIconSide * d.scale;
    QImage sheet(d.left + d.columns * side + (d.columns - 1) * d.gutterX + d.right,
                 d.top + rows * side + (rows - 1) * d.gutterY + d.bottom, QImage::Format_ARGB32);
    sheet.fill(d.paper);
    std::size_t next = 0;
    for (int tile = 0; tile < tiles && next < icons.size(); ++tile) {
        if (std::find(d.blanks.begin(), d.blanks.end(), tile) != d.blanks.end()) {
            continue;
        }
        const int left = d.left + (tile % d.columns) * (side + d.gutterX);
        const int top = d.top + (tile / d.columns) * (side + d.gutterY);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                if (isBlack(icons[next].bitmap, x / d.scale, y / d.scale)) {
                    sheet.setPixelColor(left + x, top + y, d.ink);
                }
            }
        }
        ++next;
    }
    return sheet;
}

// A white picture with what paint draws on it.
inline QImage whiteWith(QSize size, const std::function<void(QPainter&)>& paint) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    paint(painter);
    return picture;
}

inline std::vector<IconBitmap> bitmapsOf(const std::vector<PayloadRecord>& icons) {
    std::vector<IconBitmap> out;
    for (const PayloadRecord& icon : icons) {
        out.push_back(icon.bitmap);
    }
    return out;
}

// A calculator file at path holding these icons, each named, without program or folder.
inline bool writeIconsFile(const QString& path, const std::vector<PayloadRecord>& icons) {
    IconDatabase db;
    for (const PayloadRecord& icon : icons) {
        (void)db.addEntry(icon.name, "", "");
    }
    return testfiles::calcFile(path, TargetModel::Ti92PlusV200, writePayload(db, bitmapsOf(icons)));
}

} // namespace sheeticons
