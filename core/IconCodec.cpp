#include "IconCodec.h"

#include <cctype>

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
            if (bit == 8 || x == kIconSide - 1) {
                bytes[next++] = accumulator;
                accumulator = 0;
                bit = 0;
            }
        }
    }
    return bytes;
}

std::optional<IconBitmap> encodeIcon(IconCanvas& canvas, const std::string& path) {
    if (!canvas.drawPictureFile(path)) {
        return std::nullopt;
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
                if (x < kIconSide && (byte & (0x80 >> i)) != 0) {
                    canvas.setBlack(x, y);
                }
            }
        }
    }
}

bool decodeIcon(IconCanvas& canvas, const IconBitmap& bitmap, const std::string& path) {
    renderIcon(canvas, bitmap);
    return canvas.saveBmp(path);
}

std::string scratchPictureName(int k, const std::set<std::string>& namesInUse) {
    const std::string stem = "temp" + std::to_string(k);
    std::string name = stem + ".bmp";
    for (int m = 2; namesInUse.contains(name); ++m) {
        name = stem + "-" + std::to_string(m) + ".bmp";
    }
    return name;
}

bool isScratchPictureName(const std::string& name) {
    // temp<digits>.bmp or temp<digits>-<digits>.bmp
    std::size_t i = 4;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) {
            ++i;
        }
        return i > start;
    };
    if (name.compare(0, 4, "temp") != 0 || !digits()) {
        return false;
    }
    if (i < name.size() && name[i] == '-') {
        ++i;
        if (!digits()) {
            return false;
        }
    }
    return name.compare(i, std::string::npos, ".bmp") == 0;
}
