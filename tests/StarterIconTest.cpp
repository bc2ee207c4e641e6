// The starter icon of a program: which initials a name gives, and where they and the frame land
// on the 22 x 22 bitmap.
#include "StarterIcon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool isBlack(const IconBitmap& bitmap, int x, int y) {
    return (bitmap[kIconBytesPerRow * y + x / 8] & (0x80 >> (x % 8))) != 0;
}

std::string utf8(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

struct InitialsCase {
    const char* label;
    std::string name; // in the calculator's character set
    std::u32string initials;
};

class StarterInitials : public testing::TestWithParam<InitialsCase> {};

} // namespace

TEST_P(StarterInitials, FollowTheNamesWords) {
    EXPECT_EQ(utf8(StarterIcon::initials(GetParam().name)), utf8(GetParam().initials));
    EXPECT_EQ(StarterIcon::initials(GetParam().name), GetParam().initials);
}

INSTANTIATE_TEST_SUITE_P(
    Names, StarterInitials,
    testing::Values(InitialsCase{"OneWordTakesTwo", "tetris", U"TE"},
                    InitialsCase{"OneLetter", "a", U"A"},
                    InitialsCase{"UnderscoreParts", "my_game", U"MG"},
                    InitialsCase{"DigitsAreAWord", "area51", U"A5"},
                    InitialsCase{"AtMostThree", "a_b_c_d", U"ABC"},
                    InitialsCase{"LeadingUnderscore", "_x_y", U"XY"},
                    InitialsCase{"DigitsThenLetters", "2d_draw", U"2D"},
                    // Latin-1's Ä (0xC4) and ä (0xE4) share a glyph; Greek α (0x80) has none.
                    InitialsCase{"AccentedCapital", "\xE4pfel", U"\u00C4P"},
                    InitialsCase{"NoGlyphLeftOut",
                                 "\x80"
                                 "beta",
                                 U"BE"},
                    InitialsCase{"NothingDrawable", "\x80\x81", U""}),
    [](const auto& row) { return std::string(row.param.label); });

namespace {

// The icon as rows of '#' (black) and '.' (white).
std::vector<std::string> rowsOf(const IconBitmap& icon) {
    std::vector<std::string> rows;
    for (int y = 0; y < kIconSide; ++y) {
        std::string row;
        for (int x = 0; x < kIconSide; ++x) {
            row += isBlack(icon, x, y) ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

struct PictureCase {
    const char* label;
    std::string name;
    std::vector<std::string> rows; // drawn by hand from the font's glyphs
};

class StarterPicture : public testing::TestWithParam<PictureCase> {};

} // namespace

// The frame on the edge, the initials 7 rows high in the middle: an odd spare column or row
// goes below and to the right.
TEST_P(StarterPicture, FramesTheCentredInitials) {
    EXPECT_EQ(rowsOf(StarterIcon::forName(GetParam().name)), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Names, StarterPicture,
    testing::Values(
        PictureCase{
            "TwoWideLetters",
            "my_game",
            {
                "######################", "#....................#", "#....................#",
                "#....................#", "#....................#", "#....................#",
                "#....................#", "#....#...#..###......#", "#....##.##.#...#.....#",
                "#....#.#.#.#.........#", "#....#.#.#.#.###.....#", "#....#...#.#...#.....#",
                "#....#...#.#...#.....#", "#....#...#..####.....#", "#....................#",
                "#....................#", "#....................#", "#....................#",
                "#....................#", "#....................#", "#....................#",
                "######################",
            }},
        PictureCase{
            "OneLetter",
            "a",
            {
                "######################", "#....................#", "#....................#",
                "#....................#", "#....................#", "#....................#",
                "#....................#", "#........###.........#", "#.......#...#........#",
                "#.......#...#........#", "#.......#####........#", "#.......#...#........#",
                "#.......#...#........#", "#.......#...#........#", "#....................#",
                "#....................#", "#....................#", "#....................#",
                "#....................#", "#....................#", "#....................#",
                "######################",
            }},
        PictureCase{
            "NarrowGlyphs",
            "i_1",
            {
                "######################", "#....................#", "#....................#",
                "#....................#", "#....................#", "#....................#",
                "#....................#", "#......###..#........#", "#.......#..##........#",
                "#.......#...#........#", "#.......#...#........#", "#.......#...#........#",
                "#.......#...#........#", "#......###.###.......#", "#....................#",
                "#....................#", "#....................#", "#....................#",
                "#....................#", "#....................#", "#....................#",
                "######################",
            }}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(StarterIcon, ThreeWidestInitialsStayInsideTheFrame) {
    // M and W are the widest glyphs: the most a name gives still leaves a blank column either side.
    const IconBitmap icon = StarterIcon::forName("m_w_m");
    for (int y = 1; y < kIconSide - 1; ++y) {
        EXPECT_FALSE(isBlack(icon, 1, y)) << y;
        EXPECT_FALSE(isBlack(icon, kIconSide - 2, y)) << y;
    }
    // A name with nothing the font draws still has its frame and nothing else.
    const IconBitmap blank = StarterIcon::forName("\x80");
    int inked = 0;
    for (int y = 0; y < kIconSide; ++y) {
        for (int x = 0; x < kIconSide; ++x) {
            inked += isBlack(blank, x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(inked, 4 * (kIconSide - 1));
}
