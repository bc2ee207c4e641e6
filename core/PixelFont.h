#pragma once

#include "IconBitmap.h"

#include <string>
#include <string_view>

// A small pixel font for labels and initials on a 22 x 22 icon: capitals A to Z, the digits, a
// few accented capitals (Ä, Ö, Ü, À, É, È) and common signs, 7 pixels high and at most 5 wide,
// each glyph as narrow as its shape. Lower-case letters are drawn as capitals; a character
// without a glyph is left out and takes no room.
class PixelFont {
public:
    static constexpr int kHeight = 7;
    static constexpr int kMaxWidth = 5;
    // Blank columns between two glyphs.
    static constexpr int kSpacing = 1;

    // One character's pixels: rows[y][x] is '#' where the glyph is inked, '.' elsewhere.
    struct Glyph {
        char32_t character;
        const char* rows[kHeight];
        int width() const;
        bool isSet(int x, int y) const;
    };

    // The character whose glyph draws c: lower-case letters fold to capitals.
    static char32_t fold(char32_t c);
    // The glyph drawing c, or nullptr when the font has none.
    static const Glyph* glyph(char32_t c);
    static bool covers(char32_t c) { return glyph(c) != nullptr; }
    // Every character with a glyph, in the font's order.
    static std::u32string characters();

    // Width of text in pixels: its glyphs side by side, kSpacing apart.
    static int textWidth(std::u32string_view text);

    // Calls plot(x, y) for every inked pixel of text drawn with its top-left corner at (left,
    // top), whether or not the pixel lies on an icon.
    template <typename Plot>
    static void forEachPixel(std::u32string_view text, int left, int top, Plot&& plot) {
        int x0 = left;
        for (const char32_t c : text) {
            const Glyph* g = glyph(c);
            if (g == nullptr) {
                continue;
            }
            const int width = g->width();
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < width; ++x) {
                    if (g->isSet(x, y)) {
                        plot(x0 + x, top + y);
                    }
                }
            }
            x0 += width + kSpacing;
        }
    }

    // Draws text on bitmap with its top-left corner at (left, top): its pixels black, or white
    // when black is false. Pixels beyond the icon's 22 x 22 are cut off; the rest stays as it was.
    static void draw(IconBitmap& bitmap, std::u32string_view text, int left, int top,
                     bool black = true);
};
