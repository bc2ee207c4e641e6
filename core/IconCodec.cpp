/*
 * Converts between the 66-byte one-bit icon and a canvas. Encoding draws a picture file on the
 * canvas and packs its pixels row by row; decoding paints a bitmap on a cleared canvas and saves
 * it as a BMP.
 */
#include "IconCodec.h"

IconBitmap sampleCanvas(const IconCanvas& canvas) {
    IconBitmap bytes{};
    std::size_t next = 0;
    for (int y = 0; y < kIconSide; ++y) {
        std::uint8_t accumulator = 0;
        int bit = 0;
        for (int x = 0; x < kIconSide; ++x) {
            if (canvas.isBlack(x, y)) {
                accumulator |= static_cast<std::uint8_t>(0x80 >> bit);
            }
            ++bit;
            // A row of 22 pixels fills two bytes and 6 bits of a third. Flushing at the row's last
            // pixel stores that partial byte with its low 2 bits clear, so each row takes exactly
            // 3 bytes.
            if (bit == 8 || x == kIconSide - 1) {
                bytes[next++] = accumulator;
                accumulator = 0;
                bit = 0;
            }
        }
    }
    return bytes;
}

Result<IconBitmap> encodeIcon(IconCanvas& canvas, const std::string& path) {
    if (const Status drawn = canvas.drawPictureFile(path); !drawn) {
        return drawn.failure();
    }
    return sampleCanvas(canvas);
}

void renderIcon(IconCanvas& canvas, const IconBitmap& bitmap) {
    canvas.clear();
    for (int y = 0; y < kIconSide; ++y) {
        for (int j = 0; j < static_cast<int>(kIconBytesPerRow); ++j) {
            const std::uint8_t byte = bitmap[kIconBytesPerRow * y + j];
            for (int i = 0; i < 8; ++i) {
                const int x = 8 * j + i;
                // The last byte of a row would reach x 22 and 23; the bound skips those two bits.
                if (x < kIconSide && (byte & (0x80 >> i)) != 0) {
                    canvas.setBlack(x, y);
                }
            }
        }
    }
}

Status decodeIcon(IconCanvas& canvas, const IconBitmap& bitmap, const std::string& path) {
    renderIcon(canvas, bitmap);
    return canvas.saveBmp(path);
}
