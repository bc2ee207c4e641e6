/*
 * Tests encodeIcon and decodeIcon, which turn a picture file into an IconBitmap of 22 rows of
 * three bytes each and back, using a QImageIconCanvas. The fixture writes small pictures into a
 * temporary directory, and the tests read them back through testfiles::encoded or encodeIcon. A
 * pixel's bit sits in byte 3 * y + x / 8, and the first pixel of each byte is its highest bit.
 * Only 22 of a row's 24 bits stand for pixels. The cases check bit placement, cropping, which
 * colours count as ink, file formats, failure reasons with a clear canvas, and round trips.
 */
#include "IconCodec.h"
#include "QImageIconCanvas.h"
#include "TestFiles.h"

#include <QImage>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

class IconCodecTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QImageIconCanvas canvas;

    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }

    // A white picture of the given size with the listed pixels black, saved in the format the
    // name's extension says.
    std::string picture(const char* name, QSize size, std::vector<QPoint> black,
                        QImage::Format format = QImage::Format_RGB32) {
        // The picture is drawn in RGB32 and converted only afterwards, so each format, even
        // one-bit Mono, starts from the same black and white pixels.
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (QPoint p : black) {
            image.setPixel(p, qRgb(0, 0, 0));
        }
        image = image.convertToFormat(format);
        EXPECT_TRUE(image.save(QString::fromStdString(path(name))));
        return path(name);
    }
};

// Gives every row the same three bytes. For example, allRows(0xFF, 0xFF, 0xFC) is all 22 pixels
// black: 8 + 8 + 6 bits per row.
IconBitmap allRows(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    IconBitmap bitmap{};
    for (std::size_t y = 0; y < 22; ++y) {
        bitmap[3 * y] = a;
        bitmap[3 * y + 1] = b;
        bitmap[3 * y + 2] = c;
    }
    return bitmap;
}

} // namespace

TEST_F(IconCodecTest, EncodesEachPixelIntoItsBit) {
    struct Case {
        const char* label;
        std::vector<QPoint> black;
        std::vector<std::pair<std::size_t, std::uint8_t>> setBytes;
    };
    // Worked for rowExample: pixels 0 and 7 of row 5 set 0x80 and 0x01 in byte 15, giving 0x81.
    // Pixel 8 sets 0x80 in byte 16. Pixel 21 sets 0x80 >> 5 = 0x04 in byte 17.
    const std::vector<Case> cases = {
        {"topLeft", {{0, 0}}, {{0, 0x80}}},
        {"rightEdge", {{21, 0}}, {{2, 0x04}}},
        {"bottomLeft", {{0, 21}}, {{63, 0x80}}},
        {"rowExample", {{0, 5}, {7, 5}, {8, 5}, {21, 5}}, {{15, 0x81}, {16, 0x80}, {17, 0x04}}},
    };
    for (const Case& c : cases) {
        const auto bitmap = testfiles::encoded(canvas, picture("case.bmp", {22, 22}, c.black));
        ASSERT_TRUE(bitmap) << c.label;
        IconBitmap expected{};
        for (auto [byte, value] : c.setBytes) {
            expected[byte] = value;
        }
        EXPECT_EQ(*bitmap, expected) << c.label;
    }
}

// Ink at (22, 0) and (0, 22) lies outside the 22 by 22 corner and is dropped. (1, 1) gives byte 3,
// bit 0x40. In the 5 by 5 picture, (4, 4) gives byte 12, bit 0x80 >> 4 = 0x08, and the rest of the
// icon stays white.
TEST_F(IconCodecTest, OnlyTheTopLeft22By22PixelsCount) {
    const auto big =
        testfiles::encoded(canvas, picture("big.png", {40, 30}, {{22, 0}, {0, 22}, {1, 1}}));
    ASSERT_TRUE(big);
    IconBitmap expected{};
    expected[3] = 0x40;
    EXPECT_EQ(*big, expected);

    const auto small = testfiles::encoded(canvas, picture("small.png", {5, 5}, {{4, 4}}));
    ASSERT_TRUE(small);
    IconBitmap expectedSmall{};
    expectedSmall[12] = 0x08;
    EXPECT_EQ(*small, expectedSmall);
}

// Of the first row, only column 2 is pure opaque black, so byte 0 is 0x80 >> 2 = 0x20. In the
// transparent case only column 3 counts, giving 0x10.
TEST_F(IconCodecTest, OnlyOpaquePureBlackIsInk) {
    struct Case {
        const char* label;
        QImage::Format format;
        QColor background;
        std::vector<std::pair<int, QRgb>> firstRow; // pixels of row 0 by column
        std::uint8_t firstByte;                     // what the icon's first byte becomes
    };
    const std::vector<Case> cases = {
        {"nearBlackGreyAndColourAreBackground",
         QImage::Format_RGB32,
         Qt::white,
         {{0, qRgb(1, 0, 0)}, {1, qRgb(40, 40, 40)}, {2, qRgb(0, 0, 0)}, {3, qRgb(255, 0, 0)}},
         0x20},
        // Transparent is black with no opacity here: background all the same.
        {"transparentIsBackground",
         QImage::Format_ARGB32,
         Qt::transparent,
         {{3, qRgba(0, 0, 0, 255)}},
         0x10},
    };
    for (const Case& c : cases) {
        QImage image(22, 22, c.format);
        image.fill(c.background);
        for (const auto& [x, colour] : c.firstRow) {
            image.setPixel(x, 0, colour);
        }
        const std::string file = path(c.label) + ".png";
        ASSERT_TRUE(image.save(QString::fromStdString(file))) << c.label;
        const auto bitmap = testfiles::encoded(canvas, file);
        ASSERT_TRUE(bitmap) << c.label;
        IconBitmap expected{};
        expected[0] = c.firstByte;
        EXPECT_EQ(*bitmap, expected) << c.label;
    }
}

// The pixel at (21, 21) falls in byte 65, bit 0x80 >> 5 = 0x04.
TEST_F(IconCodecTest, ReadsEveryCommonPictureFormat) {
    for (const char* name : {"p.bmp", "p.png", "p.pbm", "p.xpm"}) {
        const auto bitmap = testfiles::encoded(canvas, picture(name, {22, 22}, {{21, 21}}));
        ASSERT_TRUE(bitmap) << name;
        EXPECT_EQ((*bitmap)[65], 0x04) << name;
    }
    // Qt reads GIF but cannot write it: a fixture drawn the same way.
    const auto gif = testfiles::encoded(canvas, KSICONS_TEST_DATA "/corner.gif");
    ASSERT_TRUE(gif);
    EXPECT_EQ((*gif)[65], 0x04);
    // A one-bit picture, as black-and-white icon files often are.
    const auto mono =
        testfiles::encoded(canvas, picture("mono.bmp", {22, 22}, {{0, 0}}, QImage::Format_Mono));
    ASSERT_TRUE(mono);
    EXPECT_EQ((*mono)[0], 0x80);
}

TEST_F(IconCodecTest, AllBlackAndAllWhite) {
    QImage black(22, 22, QImage::Format_RGB32);
    black.fill(Qt::black);
    ASSERT_TRUE(black.save(QString::fromStdString(path("black.bmp"))));
    EXPECT_EQ(testfiles::encoded(canvas, path("black.bmp")), allRows(0xFF, 0xFF, 0xFC));
    // Clearing the canvas must leave no ink for sampleCanvas to find.
    canvas.clear();
    EXPECT_EQ(sampleCanvas(canvas), IconBitmap{});
}

// Ink is drawn first, so the empty canvas checked after each failure shows that a failed encode
// clears it. path("") names the temporary directory itself, hence "not a regular file". An empty
// string cannot be opened.
TEST_F(IconCodecTest, APictureThatCannotBeDrawnIsReportedAndLeavesTheCanvasClear) {
    ASSERT_TRUE(testfiles::encoded(canvas, picture("ink.bmp", {22, 22}, {{0, 0}})));
    QFile notAPicture(QString::fromStdString(path("notes.bmp")));
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("these are no pixels");
    notAPicture.close();
    ASSERT_EQ(mkfifo(path("pipe.bmp").c_str(), 0600), 0);
    // The reason is kept: a file that cannot be opened or is a FIFO is not "no picture".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {path("missing.bmp"), "cannot be opened: No such file or directory"},
        {path("notes.bmp"), "is not a picture that can be read"},
        {path("pipe.bmp"), "is not a regular file"},
        {path(""), "is not a regular file"},
        {std::string(), "cannot be opened: No such file or directory"},
    };
    for (const auto& [bad, reason] : cases) {
        const Result<IconBitmap> bitmap = encodeIcon(canvas, bad);
        ASSERT_FALSE(bitmap.ok()) << bad;
        EXPECT_EQ(bitmap.error(), reason) << bad;
        EXPECT_EQ(sampleCanvas(canvas), IconBitmap{}) << bad;
    }
}

// Each byte is i * 37 + 11 cut to eight bits. The expected bytes mask off the low two bits of each
// row's third byte, which stand for no pixel.
TEST_F(IconCodecTest, DecodeThenEncodeGivesTheBytesBackWithoutTheBitsPastTheEdge) {
    IconBitmap pattern{};
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        pattern[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    IconBitmap expected = pattern;
    for (std::size_t y = 0; y < 22; ++y) {
        expected[3 * y + 2] &= 0xFC;
    }
    ASSERT_TRUE(decodeIcon(canvas, pattern, path("temp3.bmp")));
    const auto once = testfiles::encoded(canvas, path("temp3.bmp"));
    ASSERT_TRUE(once);
    EXPECT_EQ(*once, expected);

    // A second decode and encode of the already masked bytes must change nothing.
    ASSERT_TRUE(decodeIcon(canvas, *once, path("temp3.bmp")));
    EXPECT_EQ(testfiles::encoded(canvas, path("temp3.bmp")), once);

    // With every bit set, including the two past the edge, all 484 pixels are black, yet sampling
    // gives back 0xFC in each third byte.
    ASSERT_TRUE(decodeIcon(canvas, allRows(0xFF, 0xFF, 0xFF), path("full.bmp")));
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 22; ++x) {
            ASSERT_TRUE(canvas.isBlack(x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(sampleCanvas(canvas), allRows(0xFF, 0xFF, 0xFC));
}

// After an all-black icon, decoding a single bit into the same file must leave only that bit, so
// the old file and the old canvas ink are both gone. A file in a missing directory cannot be
// written.
TEST_F(IconCodecTest, DecodeReplacesAnOldFileAndStartsFromAClearCanvas) {
    ASSERT_TRUE(decodeIcon(canvas, allRows(0xFF, 0xFF, 0xFC), path("temp3.bmp")));
    IconBitmap one{};
    one[0] = 0x80;
    ASSERT_TRUE(decodeIcon(canvas, one, path("temp3.bmp")));
    EXPECT_EQ(testfiles::encoded(canvas, path("temp3.bmp")), one);
    EXPECT_FALSE(decodeIcon(canvas, one, path("no-such-dir/temp4.bmp")));
}
