#pragma once

#include "BmpLayout.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <optional>

// BMP files put together byte by byte, of every header size and compression, whole or cut off,
// for the tests of the check every BMP passes before the image library reads it.
namespace handmadebmps {

inline void put16(QByteArray& out, std::uint32_t value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

inline void put32(QByteArray& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

struct Layout {
    std::uint32_t infoSize = bmplayout::kInfoHeaderSize;
    std::int32_t width = 22;
    std::int32_t height = 22; // negative: rows stored top first
    std::uint16_t bits = 24;
    std::uint32_t compression = bmplayout::kUncompressed;
    std::uint32_t coloursUsed = 0;
    QByteArray masks;                      // in a v4 or v5 header, else right after the header
    QByteArray palette;                    // as stored
    QByteArray pixels;                     // rows or runs, as stored
    std::optional<std::uint32_t> pixelsAt; // right after the palette when not given
};

inline QByteArray bmp(const Layout& l) {
    using namespace bmplayout;
    QByteArray info;
    put32(info, l.infoSize);
    if (l.infoSize == kCoreHeaderSize) {
        put16(info, static_cast<std::uint16_t>(l.width));
        put16(info, static_cast<std::uint16_t>(l.height));
        put16(info, 1);
        put16(info, l.bits);
    } else {
        put32(info, static_cast<std::uint32_t>(l.width));
        put32(info, static_cast<std::uint32_t>(l.height));
        put16(info, 1);
        put16(info, l.bits);
        put32(info, l.compression);
        put32(info, 0);    // image size
        put32(info, 2835); // 72 dots per inch
        put32(info, 2835);
        put32(info, l.coloursUsed);
        put32(info, 0);
        // Longer headers: the masks of a v4 or v5 header, then zeros; shorter: cut.
        if (l.infoSize >= kV4HeaderSize) {
            info += l.masks;
        }
        if (info.size() < static_cast<qsizetype>(l.infoSize)) {
            info += QByteArray(static_cast<qsizetype>(l.infoSize) - info.size(), '\0');
        }
        info.truncate(l.infoSize);
    }
    const QByteArray afterHeader = l.infoSize >= kV4HeaderSize ? QByteArray() : l.masks;
    const auto pixelsAt = static_cast<std::uint32_t>(kFileHeaderSize + info.size() +
                                                     afterHeader.size() + l.palette.size());
    QByteArray file("BM");
    const std::uint32_t at = l.pixelsAt.value_or(pixelsAt);
    put32(file, at + static_cast<std::uint32_t>(l.pixels.size()));
    put32(file, 0);
    put32(file, at);
    return file + info + afterHeader + l.palette + l.pixels;
}

// count entries of grey (level i * 255 / (count - 1)), entrySize bytes each (3 after the core
// header, 4 after the others).
inline QByteArray greys(int count, int entrySize = 4) {
    QByteArray palette;
    for (int i = 0; i < count; ++i) {
        const char level = static_cast<char>(count == 1 ? 0 : i * 255 / (count - 1));
        palette += QByteArray(3, level);
        if (entrySize == 4) {
            palette += '\0';
        }
    }
    return palette;
}

// Rows, the bottom one first, of width pixels of bits each; value(x, y) is a pixel's palette
// index (or, at 16, 24 or 32 bits, its value as stored).
inline QByteArray rows(int width, int height, int bits,
                       const std::function<std::uint32_t(int, int)>& value) {
    const auto stride = static_cast<qsizetype>(bmplayout::rowBytes(width, bits));
    QByteArray out;
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = value(x, y);
            if (bits >= 8) {
                for (int i = 0; i < bits / 8; ++i) {
                    row[x * bits / 8 + i] = static_cast<char>(v >> (8 * i));
                }
            } else {
                const int bit = x * bits;
                row[bit / 8] = static_cast<char>(row[bit / 8] | v << (8 - bits - bit % 8));
            }
        }
        out += row;
    }
    return out;
}

// Run-length data of rows, the bottom one first: each row as runs of one palette index
// (absolute: each row as one run of pixels stored as they are), ended by an end of line, the
// data by an end of bitmap.
inline QByteArray runs(int width, int height, bool fourBits, bool absolute,
                       const std::function<std::uint32_t(int, int)>& index) {
    QByteArray out;
    for (int y = height - 1; y >= 0; --y) {
        if (absolute) {
            out += '\0';
            out += static_cast<char>(width);
            QByteArray stored;
            for (int x = 0; x < width; x += fourBits ? 2 : 1) {
                const std::uint32_t second = fourBits && x + 1 < width ? index(x + 1, y) : 0;
                stored += static_cast<char>(fourBits ? index(x, y) << 4 | second : index(x, y));
            }
            if (stored.size() % 2 != 0) {
                stored += '\0';
            }
            out += stored;
        } else {
            for (int x = 0; x < width;) {
                int run = 1;
                while (x + run < width && index(x + run, y) == index(x, y)) {
                    ++run;
                }
                out += static_cast<char>(run);
                const std::uint32_t i = index(x, y);
                out += static_cast<char>(fourBits ? i << 4 | i : i);
                x += run;
            }
        }
        out += '\0';
        out += static_cast<char>(bmplayout::kEndOfLine);
    }
    out += '\0';
    out += static_cast<char>(bmplayout::kEndOfBitmap);
    return out;
}

// Three BMPs the image library used to fill from memory the file never set.
// A white 22 x 22 picture with the 12-byte core header, cut to 760 bytes.
inline QByteArray coreHeaderCutShort() {
    Layout l;
    l.infoSize = bmplayout::kCoreHeaderSize;
    l.pixels = rows(22, 22, 24, [](int, int) { return 0xFFFFFFu; });
    return bmp(l).left(760);
}

// A white 8-bit 200 x 200 picture whose header says every colour is used (0), with a palette of
// two entries and the pixels right after them: a palette of 256 entries would run into the
// pixels, and the pixels out of the file.
inline QByteArray paletteShorterThanItsBits() {
    Layout l;
    l.width = 200;
    l.height = 200;
    l.bits = 8;
    l.palette = greys(2);
    l.pixels = QByteArray(200 * 200, '\1');
    return bmp(l);
}

// A 22 x 22 RLE8 picture whose run-length data is only an end of bitmap: no pixel set.
inline QByteArray runsThatSetNoPixel() {
    Layout l;
    l.bits = 8;
    l.compression = bmplayout::kRle8;
    l.palette = greys(256);
    l.pixels = QByteArray("\0\1", 2);
    return bmp(l);
}

} // namespace handmadebmps
