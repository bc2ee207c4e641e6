#include "BmpFile.h"

#include "BmpLayout.h"
#include "ByteOrder.h"

namespace {

using byteorder::littleEndian16;
using byteorder::littleEndian32;
using namespace bmplayout;

constexpr std::uint64_t kMaxPaletteEntries = 256;

bool isKnownHeaderSize(std::uint32_t size) {
    return size == kCoreHeaderSize || size == kInfoHeaderSize || size == kOs2HeaderSize ||
           size == kV4HeaderSize || size == kV5HeaderSize;
}

// The pairs of bits per pixel and compression the image library decodes.
bool isDecoded(std::uint32_t bits, std::uint32_t compression) {
    switch (compression) {
    case kUncompressed:
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case kRle8:
        return bits == 8;
    case kRle4:
        return bits == 4;
    case kBitFields:
        return bits == 16 || bits == 32;
    default:
        return false;
    }
}

// Run-length data, walked as the image library walks it: each count and value pair is a run of
// one value, or a zero count and an escape (end of line, end of bitmap, delta, or pixels stored
// as they are). The library fills no pixel that no run sets, and lets a run that passes its row's
// end go on into the row before. So the data is whole only when its runs fill every row exactly,
// in order, and end with an end of line after the last row or an end of bitmap right after its
// last pixel, inside the file. A delta skips pixels and is refused; so is data that sets every
// pixel but runs out of file before its end marker, which is cut off all the same.
bool runsSetEveryPixel(std::span<const std::uint8_t> runs, std::uint64_t width,
                       std::uint64_t height, bool fourBits) {
    std::size_t at = 0;
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    for (;;) {
        if (runs.size() - at < 2) {
            return false;
        }
        const std::uint8_t count = runs[at];
        const std::uint8_t escape = runs[at + 1];
        at += 2;
        if (count != 0) {
            if (count > width - x) {
                return false;
            }
            x += count;
            continue;
        }
        switch (escape) {
        case kEndOfLine:
            if (x != width) {
                return false;
            }
            x = 0;
            if (++y == height) {
                return true; // the library stops after the last row
            }
            break;
        case kEndOfBitmap:
            return x == width && y + 1 == height;
        case kDelta:
            return false;
        default: {
            if (escape > width - x) {
                return false;
            }
            std::size_t bytes = fourBits ? (escape + 1u) / 2 : escape;
            bytes += bytes % 2; // padded to a 16-bit word
            if (runs.size() - at < bytes) {
                return false;
            }
            at += bytes;
            x += escape;
            break;
        }
        }
    }
}

} // namespace

bool BmpFile::isBmp(std::span<const std::uint8_t> b) {
    return b.size() >= 2 && b[0] == kMagic[0] && b[1] == kMagic[1];
}

std::optional<BmpFile> BmpFile::header(std::span<const std::uint8_t> b) {
    if (!isBmp(b) || b.size() < kInfoSizeAt + 4) {
        return std::nullopt;
    }
    BmpFile h;
    h.infoSize = littleEndian32(b, kInfoSizeAt);
    h.pixelsAt = littleEndian32(b, kPixelsOffsetAt);
    std::int64_t signedHeight = 0;
    if (h.infoSize == kCoreHeaderSize) {
        if (b.size() - kFileHeaderSize < kCoreHeaderSize) {
            return std::nullopt;
        }
        h.width = static_cast<std::int16_t>(littleEndian16(b, kCoreWidthAt));
        signedHeight = static_cast<std::int16_t>(littleEndian16(b, kCoreHeightAt));
        h.planes = littleEndian16(b, kCorePlanesAt);
        h.bitsPerPixel = littleEndian16(b, kCoreBitsAt);
    } else {
        if (h.infoSize < kInfoHeaderSize || b.size() - kFileHeaderSize < h.infoSize) {
            return std::nullopt;
        }
        h.width = static_cast<std::int32_t>(littleEndian32(b, kWidthAt));
        signedHeight = static_cast<std::int32_t>(littleEndian32(b, kHeightAt));
        h.planes = littleEndian16(b, kPlanesAt);
        h.bitsPerPixel = littleEndian16(b, kBitsAt);
        h.compression = littleEndian32(b, kCompressionAt);
        h.coloursUsed = littleEndian32(b, kColoursUsedAt);
    }
    h.topDown = signedHeight < 0;
    h.height = h.topDown ? -signedHeight : signedHeight;
    return h;
}

std::uint64_t BmpFile::paletteAt() const {
    const bool masksFollow = compression == kBitFields && infoSize < kV4HeaderSize;
    return kFileHeaderSize + std::uint64_t{infoSize} + (masksFollow ? kMasksSize : 0);
}

std::uint64_t BmpFile::paletteEntries() const {
    if (bitsPerPixel > 8) {
        return 0;
    }
    return coloursUsed != 0 ? coloursUsed : std::uint64_t{1} << bitsPerPixel;
}

std::uint64_t BmpFile::paletteEntrySize() const {
    return infoSize == kCoreHeaderSize ? kCorePaletteEntrySize : kPaletteEntrySize;
}

std::uint64_t BmpFile::rowBytes() const {
    return bmplayout::rowBytes(static_cast<std::uint64_t>(width), bitsPerPixel);
}

bool BmpFile::holdsRows(std::size_t size, std::uint64_t at, std::uint64_t rowBytes,
                        std::uint64_t rows) {
    if (at > size) {
        return false;
    }
    // rowBytes * rows <= left, without the product: rowBytes <= floor(left / rows) says it
    // exactly.
    const std::uint64_t left = size - at;
    return rows == 0 || rowBytes <= left / rows;
}

bool BmpFile::isWhole(std::span<const std::uint8_t> b) {
    const std::optional<BmpFile> h = header(b);
    if (!h || !isKnownHeaderSize(h->infoSize) || h->planes != 1 ||
        !isDecoded(h->bitsPerPixel, h->compression) || h->width < 1 || h->height < 1) {
        return false;
    }
    const std::uint64_t entries = h->paletteEntries();
    if (entries > kMaxPaletteEntries) {
        return false;
    }
    const std::uint64_t paletteEnd = h->paletteAt() + entries * h->paletteEntrySize();
    if (paletteEnd > b.size() || h->pixelsAt < paletteEnd) {
        return false;
    }
    if (h->compression == kRle8 || h->compression == kRle4) {
        return h->pixelsAt <= b.size() &&
               runsSetEveryPixel(b.subspan(h->pixelsAt), static_cast<std::uint64_t>(h->width),
                                 static_cast<std::uint64_t>(h->height), h->compression == kRle4);
    }
    return holdsRows(b.size(), h->pixelsAt, h->rowBytes(), static_cast<std::uint64_t>(h->height));
}
