#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// A BMP file's header, and whether the file holds every byte that is read of it. The image
// library reads a BMP whose header, palette or pixel data the file does not hold in full as if
// the rest were there: the missing palette entries, rows or runs are whatever memory held, and
// the picture changes from one run to the next. Every BMP passes isWhole() before the image
// library sees it (PictureReader, for pictures and pictures embedded in an SVG alike), and
// PlainBmp reads only whole ones. The offsets are BmpLayout.h's.
class BmpFile {
public:
    // Whether the bytes start as a BMP does, which is all the image library asks to read one.
    static bool isBmp(std::span<const std::uint8_t> file);

    // The header of a BMP whose file holds its file header and its info header (the 12-byte core
    // header, or one of 40 bytes or longer, of which the 40-byte header's fields are read); empty
    // for any other file.
    static std::optional<BmpFile> header(std::span<const std::uint8_t> file);

    // Whether the file holds the header, the masks, the palette and the pixel data whole, as the
    // image library reads them, and the pixel data starts after the palette (else the library
    // reads the pixels from the palette's end on, further than the file says). Only the header
    // sizes the library reads as what they are (12, 40, 64, 108, 124) and the layouts it decodes
    // are whole: it takes any other header for the 12-byte one, another picture than the file
    // holds. Run-length data is whole when its runs, rows in order, set every pixel and end with a
    // marker inside the file (see BmpFile.cpp).
    static bool isWhole(std::span<const std::uint8_t> file);

    // Whether size bytes hold rows of rowBytes each from at; no sum or product can wrap,
    // whatever the width of size_t.
    static bool holdsRows(std::size_t size, std::uint64_t at, std::uint64_t rowBytes,
                          std::uint64_t rows);

    std::uint32_t infoSize = 0;
    std::uint32_t pixelsAt = 0;
    std::int64_t width = 0;
    std::int64_t height = 0; // the rows, whichever way they are stored
    bool topDown = false;    // a negative height
    std::uint32_t planes = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;

    // Where the palette starts: after the info header and, for bit fields, the masks that follow
    // a header without them.
    std::uint64_t paletteAt() const;
    // The entries read of the palette: the colours used, or all 2 ^ bits when that says 0; none
    // above 8 bits per pixel.
    std::uint64_t paletteEntries() const;
    std::uint64_t paletteEntrySize() const;
    std::uint64_t rowBytes() const;
};
