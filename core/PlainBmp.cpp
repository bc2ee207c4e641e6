/*
 * Reads simple uncompressed BMP files into an icon bitmap and writes icon bitmaps as 24-bit BMP
 * files. read checks the header, depth and palette size first, copies the palette, then visits
 * every pixel through a lambda that maps a top-to-bottom row number onto the file's row order and
 * unpacks 1, 4 or 8-bit indices or 24-bit colours. write emits both headers little-endian through
 * put16 and put32, then the rows, bottom row first.
 */
#include "PlainBmp.h"

#include "BmpFile.h"
#include "BmpLayout.h"

#include <array>
#include <iterator>

namespace {

using namespace bmplayout;

constexpr std::size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;
constexpr std::int32_t kPixelsPerMetre = 3937;

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool isBlack() const { return r == 0 && g == 0 && b == 0; }
    bool isWhite() const { return r == 0xFF && g == 0xFF && b == 0xFF; }
};

// BMP fields are little-endian: low byte first.
void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

} // namespace

std::optional<PlainBmp::Icon> PlainBmp::read(std::span<const std::uint8_t> b) {
    // Whole first: the header, the palette and every row inside the file, the pixels after the
    // palette.
    const std::optional<BmpFile> header = BmpFile::header(b);
    if (!header || header->infoSize != kInfoHeaderSize || header->compression != kUncompressed ||
        !BmpFile::isWhole(b)) {
        return std::nullopt;
    }
    const std::int64_t width = header->width;
    const std::int64_t height = header->height;
    const bool topDown = header->topDown;
    const std::uint32_t bits = header->bitsPerPixel;
    if (width > kMaxSide || height > kMaxSide ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 24)) {
        return std::nullopt;
    }
    const std::size_t colours = header->paletteEntries();
    // A palette may hold no more colours than the depth can index, and 24-bit files must declare
    // no colours used, so indices stay within the 256-slot array.
    if (colours > (std::size_t{1} << bits) || (bits > 8 && header->coloursUsed != 0)) {
        return std::nullopt;
    }
    const std::size_t pixelsAt = header->pixelsAt;
    const std::size_t stride = header->rowBytes();
    std::array<Rgb, 256> palette{};
    for (std::size_t i = 0; i < colours; ++i) {
        const std::size_t at = header->paletteAt() + kPaletteEntrySize * i;
        // Palette entries are stored blue, green, red, then a fourth byte this skips.
        palette[i] = Rgb{b[at + 2], b[at + 1], b[at]};
    }
    const auto pixel = [&](int x, int y) -> std::optional<Rgb> {
        // Bottom-up files store the last row first: with height 22, row y = 0 is file row 21.
        const std::size_t row = static_cast<std::size_t>(topDown ? y : height - 1 - y);
        const std::size_t start = pixelsAt + row * stride;
        if (bits == 24) {
            const std::size_t at = start + 3 * static_cast<std::size_t>(x);
            return Rgb{b[at + 2], b[at + 1], b[at]};
        }
        const std::size_t bit = static_cast<std::size_t>(x) * bits;
        const unsigned shift = 8 - bits - bit % 8;
        // Example with 4 bits and x = 3: bit 12, byte 1 of the row, shift 0, so the low nibble.
        const std::size_t index = (b[start + bit / 8] >> shift) & ((1u << bits) - 1);
        if (index >= colours) {
            return std::nullopt;
        }
        return palette[index];
    };
    Icon icon;
    icon.bitmap.fill(0);
    // Only a picture within 22 x 22 starts as black and white; any other colour clears it below.
    icon.isBlackAndWhite = width <= kIconSide && height <= kIconSide;
    // Every pixel is looked at, so that a palette index out of its palette, which the image
    // library draws its own way, is left to it.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::optional<Rgb> p = pixel(x, y);
            if (!p) {
                return std::nullopt;
            }
            if (x < kIconSide && y < kIconSide && p->isBlack()) {
                // Bits run from the high bit: x = 9 sets mask 0x40 in the row's second byte.
                icon.bitmap[kIconBytesPerRow * static_cast<std::size_t>(y) +
                            static_cast<std::size_t>(x) / 8] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
            if (!p->isBlack() && !p->isWhite()) {
                icon.isBlackAndWhite = false;
            }
        }
    }
    return icon;
}

std::vector<std::uint8_t> PlainBmp::write(const IconBitmap& bitmap) {
    // Rows of 66 colour bytes, padded to the stride that rowBytes gives.
    constexpr std::size_t kStride = rowBytes(kIconSide, 24);
    constexpr std::size_t kPixelBytes = kStride * kIconSide;
    std::vector<std::uint8_t> out;
    out.reserve(kHeadersSize + kPixelBytes);
    out.insert(out.end(), std::begin(kMagic), std::end(kMagic));
    // File size, a reserved zero, then the offset of the pixels, right after both headers.
    put32(out, kHeadersSize + kPixelBytes);
    put32(out, 0);
    put32(out, kHeadersSize);
    put32(out, kInfoHeaderSize);
    // Positive width and height; a positive height means the rows go bottom first.
    put32(out, kIconSide);
    put32(out, kIconSide);
    put16(out, 1);
    put16(out, 24);
    put32(out, kUncompressed);
    put32(out, kPixelBytes);
    put32(out, kPixelsPerMetre);
    put32(out, kPixelsPerMetre);
    // Colours used and important are zero, as there is no palette.
    put32(out, 0);
    put32(out, 0);
    for (int y = kIconSide - 1; y >= 0; --y) {
        for (int x = 0; x < kIconSide; ++x) {
            const bool black = (bitmap[kIconBytesPerRow * static_cast<std::size_t>(y) +
                                       static_cast<std::size_t>(x) / 8] &
                                (0x80 >> (x % 8))) != 0;
            const std::uint8_t level = black ? 0x00 : 0xFF;
            out.insert(out.end(), 3, level);
        }
        out.insert(out.end(), kStride - 3 * kIconSide, 0);
    }
    return out;
}
