// The editor's pixel font: a table of glyphs that holds together, widths that add up, and text
// drawn into a 22 x 22 bitmap exactly where it is asked, cut off at the icon's edges.
#include "PixelFont.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Reads the 1-bit bitmap row by row, with kIconBytesPerRow bytes per row and the leftmost pixel in
// a byte's high bit; for example, x = 10 in row y is byte y * kIconBytesPerRow + 1 under mask
// 0x20.
Pixels blackOf(const IconBitmap& bitmap) {
    Pixels black;
    for (int y = 0; y < kIconSide; ++y) {
        for (int x = 0; x < kIconSide; ++x) {
            if ((bitmap[kIconBytesPerRow * y + x / 8] & (0x80 >> (x % 8))) != 0) {
                black.emplace(x, y);
            }
        }
    }
    return black;
}

// Renders at the origin so that two texts can be compared pixel for pixel without touching a
// bitmap.
Pixels pixelsOf(std::u32string_view text) {
    Pixels pixels;
    PixelFont::forEachPixel(text, 0, 0, [&](int x, int y) { pixels.emplace(x, y); });
    return pixels;
}

} // namespace

TEST(PixelFont, EveryGlyphIsTightDistinctAndListedOnce) {
    const std::u32string all = PixelFont::characters();
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        EXPECT_TRUE(PixelFont::covers(c)) << static_cast<char>(c);
    }
    for (char32_t c = U'0'; c <= U'9'; ++c) {
        EXPECT_TRUE(PixelFont::covers(c)) << static_cast<char>(c);
    }
    std::set<std::u32string> shapes;
    std::set<char32_t> seen;
    for (const char32_t c : all) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_TRUE(seen.insert(c).second) << "listed twice";
        const PixelFont::Glyph* g = PixelFont::glyph(c);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->character, c);
        // Each row ends in '/', so glyphs with the same ink but different widths still give
        // different shapes.
        std::u32string shape;
        for (int y = 0; y < PixelFont::kHeight; ++y) {
            for (int x = 0; x < g->width(); ++x) {
                shape += g->isSet(x, y) ? U'#' : U'.';
            }
            shape += U'/';
        }
        EXPECT_TRUE(shapes.insert(shape).second) << "two characters drawn alike";
        // The space is the one glyph with no ink, so it is kept out of the first-and-last-column
        // check.
        if (c == U' ') {
            EXPECT_TRUE(pixelsOf(U" ").empty());
            continue;
        }
        // Inked in its first and last column, so that the spacing between glyphs is even.
        bool first = false;
        bool last = false;
        for (int y = 0; y < PixelFont::kHeight; ++y) {
            first = first || g->isSet(0, y);
            last = last || g->isSet(g->width() - 1, y);
        }
        EXPECT_TRUE(first && last);
        // Asking for a pixel just outside the glyph must answer false, not read a neighbouring
        // glyph's bits.
        EXPECT_FALSE(g->isSet(g->width(), 0));
        EXPECT_FALSE(g->isSet(0, PixelFont::kHeight));
    }
}

TEST(PixelFont, SmallLettersDrawAsCapitalsAndUnknownCharactersTakeNoRoom) {
    const struct {
        std::u32string text;
        std::u32string drawnAs;
    } cases[] = {
        {U"abc xyz", U"ABC XYZ"},
        {U"\u00e9t\u00e9 \u00e4\u00f6\u00fc \u00e0 \u00e8",
         U"\u00c9T\u00c9 \u00c4\u00d6\u00dc \u00c0 \u00c8"},
        {U"A\u20acB", U"AB"},     // no euro sign
        {U"\u00ffA\u00f7", U"A"}, // ÿ and ÷ are no small letters of a capital here
        {U"\u4e2d", U""},
    };
    for (const auto& c : cases) {
        // Each code point is narrowed to a char, so non-ASCII labels show garbled; the label only
        // names the case.
        SCOPED_TRACE(std::string(c.drawnAs.begin(), c.drawnAs.end()));
        EXPECT_EQ(pixelsOf(c.text), pixelsOf(c.drawnAs));
        EXPECT_EQ(PixelFont::textWidth(c.text), PixelFont::textWidth(c.drawnAs));
    }
}

TEST(PixelFont, TextWidthIsTheGlyphsWithOneColumnBetween) {
    const std::pair<std::u32string, int> cases[] = {
        {U"", 0},     {U"A", 5},      {U"AB", 11},  {U"I1", 7},
        {U"A B", 15}, {U"\u20ac", 0}, {U"WWW", 17}, {U"1.5", 3 + 1 + 1 + 1 + 5},
    };
    for (const auto& [text, width] : cases) {
        EXPECT_EQ(PixelFont::textWidth(text), width) << std::string(text.begin(), text.end());
    }
}

TEST(PixelFont, DrawsIntoTheBitmapWhereAskedAndCutsOffAtTheEdges) {
    // The expected L: a 7-pixel column at x = 0 plus the bottom row out to x = 4, 11 pixels in
    // all.
    Pixels ell;
    for (int y = 0; y < 7; ++y) {
        ell.emplace(0, y);
    }
    for (int x = 1; x < 5; ++x) {
        ell.emplace(x, 6);
    }
    // Shifts the L by the drawing origin and drops whatever falls outside the 22 x 22 icon.
    auto moved = [&](int dx, int dy) {
        Pixels out;
        for (auto [x, y] : ell) {
            if (x + dx >= 0 && x + dx < kIconSide && y + dy >= 0 && y + dy < kIconSide) {
                out.emplace(x + dx, y + dy);
            }
        }
        return out;
    };
    const struct {
        const char* label;
        int left;
        int top;
    } cases[] = {
        {"inside", 3, 4},       {"right edge", 19, 2},
        {"bottom edge", 1, 18}, {"before the top-left", -4, -6},
        {"far away", 40, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        IconBitmap bitmap{};
        PixelFont::draw(bitmap, U"L", c.left, c.top);
        EXPECT_EQ(blackOf(bitmap), moved(c.left, c.top));
        for (int y = 0; y < kIconSide; ++y) {
            // Byte 2 of a row holds columns 16 to 23; its two low bits are columns 22 and 23,
            // which lie past the icon and must stay clear.
            EXPECT_EQ(bitmap[kIconBytesPerRow * y + 2] & 0x03, 0) << "no bit beyond column 21";
        }
    }

    // White text clears only its own pixels.
    IconBitmap black;
    black.fill(0xFF);
    PixelFont::draw(black, U"L", 3, 4, false);
    const Pixels left = blackOf(black);
    // 22 * 22 = 484 pixels start black, and exactly the L's 11 are cleared, leaving 473.
    EXPECT_EQ(left.size(), 22u * 22u - ell.size());
    for (const auto& p : moved(3, 4)) {
        EXPECT_FALSE(left.count(p)) << p.first << "," << p.second;
    }

    // Two glyphs, one blank column apart.
    IconBitmap two{};
    PixelFont::draw(two, U"LL", 0, 0);
    // The second L starts at x = 6: the first glyph's 5 columns plus one blank column.
    Pixels expected = ell;
    for (auto [x, y] : ell) {
        expected.emplace(x + 6, y);
    }
    EXPECT_EQ(blackOf(two), expected);
}
