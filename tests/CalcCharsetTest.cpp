/*
 * Checks the conversion between the calculator's bytes and Qt text: round trips, a few fixed
 * characters, and the refusal of characters that have no byte.
 */
#include "CalcCharset.h"

#include <gtest/gtest.h>

#include <random>

TEST(CalcCharset, EveryByteStringSurvivesTheWayToTextAndBack) {
    std::string all;
    // Byte 0 is left out: U+0000 has no byte, as the last test shows.
    for (int b = 1; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(CalcCharset::toBytes(CalcCharset::toText(all)), all);

    // A fixed seed gives the same 2000 strings on each run, of 0 to 11 bytes each, every byte from
    // 1 to 255.
    std::mt19937 random(89);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) {
            bytes.push_back(static_cast<char>(1 + random() % 255));
        }
        ASSERT_EQ(CalcCharset::toBytes(CalcCharset::toText(bytes)), bytes) << "round " << round;
    }
}

TEST(CalcCharset, ShowsTheCalculatorsCharacters) {
    EXPECT_EQ(CalcCharset::toText("abc"), QStringLiteral("abc"));
    EXPECT_EQ(CalcCharset::toText("\x80"), QString(QChar(0x03B1))); // alpha
    EXPECT_EQ(CalcCharset::toText("\xE9"), QStringLiteral("\u00E9"));
    EXPECT_EQ(CalcCharset::toText(""), QString());
    EXPECT_EQ(CalcCharset::toBytes(QStringLiteral("\u00E9t\u00E9")), "\xE9t\xE9");
}

TEST(CalcCharset, RefusesCharactersWithoutAByte) {
    for (const QString& text :
         {QStringLiteral("\u4E2D"), QStringLiteral("a\u20ACb"), QString(QChar(0))}) {
        EXPECT_EQ(CalcCharset::toBytes(text), std::nullopt) << text.toStdString();
    }
}
