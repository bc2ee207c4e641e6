#pragma once

#include <cstddef>
#include <cstdint>

// The layout of a BMP file, written once: the plain reader and writer (PlainBmp) and the check
// every BMP passes before the image library reads it (BmpFile) take their offsets from here.
// Numbers are little-endian; offsets are from the file's start.
//
//   0  "BM"                    2
//   2  file size               4   not trusted: the file's own size is
//  10  pixels offset           4   where the pixel data starts
//  14  info header size        4   its kind: 12 (OS/2 1.x core), 40 (the common one),
//                                  64 (OS/2 2.x), 108 (v4), 124 (v5); 16 to 64 (a shortened
//                                  OS/2 2.x), 52 and 56 (v2, v3) exist too
//  the core header (12):
//  18  width                   2   signed
//  20  height                  2   signed, negative for rows stored top first
//  22  planes                  2   1
//  24  bits per pixel          2
//  the others (40 and longer, every field the 40-byte one has):
//  18  width                   4   signed
//  22  height                  4   signed, negative for rows stored top first
//  26  planes                  2   1
//  28  bits per pixel          2   1, 4, 8, 16, 24, 32
//  30  compression             4   0 none, 1 RLE8, 2 RLE4, 3 bit fields
//  34  image size              4
//  38  horizontal resolution   4   pixels per metre
//  42  vertical resolution     4
//  46  colours used            4   the palette's entries; 0: 2 ^ bits per pixel
//  50  colours important       4
//  54  red, green, blue masks  12  in a v4 or v5 header; after a 40 or 64-byte header with bit
//                                  fields
//  then the palette (3 bytes an entry after the core header, 4 after the others), then, at the
//  pixels offset, rows of a multiple of 4 bytes, the bottom row first unless the height is
//  negative; or the run-length data of RLE8 and RLE4.
namespace bmplayout {

constexpr std::uint8_t kMagic[2] = {'B', 'M'};
constexpr std::size_t kFileSizeAt = 2;
constexpr std::size_t kPixelsOffsetAt = 10;
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoSizeAt = kFileHeaderSize;

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::size_t kCoreWidthAt = kInfoSizeAt + 4;
constexpr std::size_t kCoreHeightAt = kCoreWidthAt + 2;
constexpr std::size_t kCorePlanesAt = kCoreHeightAt + 2;
constexpr std::size_t kCoreBitsAt = kCorePlanesAt + 2;
constexpr std::size_t kCorePaletteEntrySize = 3;

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kOs2HeaderSize = 64;
constexpr std::uint32_t kV4HeaderSize = 108;
constexpr std::uint32_t kV5HeaderSize = 124;
constexpr std::size_t kWidthAt = kInfoSizeAt + 4;
constexpr std::size_t kHeightAt = kWidthAt + 4;
constexpr std::size_t kPlanesAt = kHeightAt + 4;
constexpr std::size_t kBitsAt = kPlanesAt + 2;
constexpr std::size_t kCompressionAt = kBitsAt + 2;
constexpr std::size_t kImageSizeAt = kCompressionAt + 4;
constexpr std::size_t kXResolutionAt = kImageSizeAt + 4;
constexpr std::size_t kYResolutionAt = kXResolutionAt + 4;
constexpr std::size_t kColoursUsedAt = kYResolutionAt + 4;
constexpr std::size_t kColoursImportantAt = kColoursUsedAt + 4;
constexpr std::size_t kPaletteEntrySize = 4;
// The red, green and blue masks of bit fields.
constexpr std::size_t kMasksSize = 12;

constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

// The escapes of run-length data: a zero count, then one of these (or 3 to 255 pixels stored as
// they are, padded to a whole 16-bit word).
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfBitmap = 1;
constexpr std::uint8_t kDelta = 2;

static_assert(kCoreBitsAt + 2 == kFileHeaderSize + kCoreHeaderSize);
static_assert(kWidthAt == 18 && kHeightAt == 22 && kBitsAt == 28 && kCompressionAt == 30);
static_assert(kColoursUsedAt == 46);
static_assert(kColoursImportantAt + 4 == kFileHeaderSize + kInfoHeaderSize,
              "the 40-byte header ends with the colours important");

// Each row of pixel data takes a whole number of 32-bit words.
constexpr std::uint64_t rowBytes(std::uint64_t width, std::uint64_t bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

} // namespace bmplayout
