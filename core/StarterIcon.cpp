/*
 * Works out up to three initials from a name and draws them centred inside a one-pixel frame on a
 * one-bit icon bitmap. initials splits the name into words made of characters the pixel font
 * draws. forName draws the frame first, then centres the initials using the width the font
 * measures for them.
 */
#include "StarterIcon.h"

#include "PixelFont.h"

#include <vector>

namespace {

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// Each row is kIconBytesPerRow bytes, with pixel x in byte x/8 and the leftmost pixel in the top
// bit; x = 10 sets 0x20 in the row's second byte.
void setPixel(IconBitmap& bitmap, int x, int y) {
    bitmap[static_cast<std::size_t>(y) * kIconBytesPerRow + static_cast<std::size_t>(x / 8)] |=
        static_cast<std::uint8_t>(0x80 >> (x % 8));
}

} // namespace

std::u32string StarterIcon::initials(std::string_view calculatorName) {
    // The words, as runs of characters the font draws.
    std::vector<std::u32string> words;
    bool wordOpen = false;
    char32_t previous = 0;
    for (const char byte : calculatorName) {
        const char32_t c = PixelFont::fold(static_cast<unsigned char>(byte));
        // Characters the font lacks, underscores and spaces close the current word and join none.
        const bool drawn = PixelFont::covers(c) && c != U'_' && c != U' ';
        if (!drawn) {
            wordOpen = false;
            continue;
        }
        // Only the step from a non-digit to a digit starts a new word, so a12 has two words while
        // 12a stays one.
        if (wordOpen && isDigit(c) && !isDigit(previous)) {
            wordOpen = false;
        }
        if (!wordOpen) {
            words.emplace_back();
            wordOpen = true;
        }
        words.back() += c;
        previous = c;
    }
    std::u32string result;
    // One word gives at most its first two characters; a name with no drawn characters has no
    // words and gives an empty result.
    if (words.size() == 1) {
        result = words.front().substr(0, 2);
    } else {
        for (const std::u32string& word : words) {
            // Later words add nothing once kMaxInitials initials are taken.
            if (result.size() == static_cast<std::size_t>(kMaxInitials)) {
                break;
            }
            result += word.front();
        }
    }
    return result;
}

IconBitmap StarterIcon::forName(std::string_view calculatorName) {
    IconBitmap bitmap{};
    for (int i = 0; i < kIconSide; ++i) {
        setPixel(bitmap, i, 0);
        setPixel(bitmap, i, kIconSide - 1);
        setPixel(bitmap, 0, i);
        setPixel(bitmap, kIconSide - 1, i);
    }
    const std::u32string text = initials(calculatorName);
    const int width = PixelFont::textWidth(text);
    // Integer halving drops an odd leftover, so the extra pixel of an odd margin falls on the
    // right or bottom.
    PixelFont::draw(bitmap, text, (kIconSide - width) / 2, (kIconSide - PixelFont::kHeight) / 2);
    return bitmap;
}
