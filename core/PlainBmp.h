#pragma once

#include "IconBitmap.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The plainest BMP files, read and written without an image library, so that the companion can
// take and give pictures of icons without loading one: its start-up costs more than the work on
// a few hundred 22 x 22 pictures.
//
// read() takes only what it knows to give exactly what the image library gives (an uncompressed
// BMP with the common 40-byte header, 1, 4, 8 or 24 bits per pixel, every palette index in its
// palette, whole, at most kMaxSide on each side) and says nothing of any other file: the caller
// then reads it the usual way, whose rules and errors hold for every picture.
class PlainBmp {
public:
    // Larger pictures go the usual way, whose limits on pixels then hold.
    static constexpr int kMaxSide = 256;
    // Larger files are not read for it: the largest plain BMP it takes, with room for whatever
    // follows its pixels.
    static constexpr std::size_t kMaxFileSize = 1024 * 1024;

    struct Icon {
        IconBitmap bitmap; // the pure black pixels of the top-left 22 x 22
        // At most 22 x 22 and of pure black and pure white pixels alone: what the canvas reads is
        // what one sees.
        bool isBlackAndWhite = false;
    };

    static std::optional<Icon> read(std::span<const std::uint8_t> file);

    // The bitmap as the companion has always written it: 22 x 22, 24 bits per pixel, bottom row
    // first, black ink on white, 3937 pixels per metre (100 dots per inch).
    static std::vector<std::uint8_t> write(const IconBitmap& bitmap);
};
