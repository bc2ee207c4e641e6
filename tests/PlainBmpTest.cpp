// The BMP files the companion reads and writes without the image library: each one it takes
// gives exactly what the picture reader and the canvas give, each one it declines is left to
// them, and what it writes is the image library's own BMP of the icon.
#include "PlainBmp.h"

#include "BmpFile.h"
#include "BmpLayout.h"
#include "IconCodec.h"
#include "IconConversion.h"
#include "IconPictures.h"
#include "PictureReader.h"
#include "QImageIconCanvas.h"

#include <QBuffer>
#include <QImageWriter>

#include <cstring>

#include <gtest/gtest.h>

using namespace iconpictures;

namespace {

std::vector<std::uint8_t> bytesOf(const QByteArray& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> bmpOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, "BMP").write(image));
    return bytesOf(bytes);
}

// What create reads of a picture the usual way: the canvas's pixels, and whether the picture
// already is an icon.
std::optional<PlainBmp::Icon> throughTheImageLibrary(const std::vector<std::uint8_t>& file) {
    const Result<Picture> picture = PictureReader::fromBytes(file, false);
    if (!picture) {
        return std::nullopt;
    }
    const Result<QImage> corner = picture->region(QRect(0, 0, 22, 22));
    if (!corner) {
        return std::nullopt;
    }
    QImageIconCanvas canvas;
    canvas.drawPicture(*corner);
    return PlainBmp::Icon{sampleCanvas(canvas), picture->size().width() <= 22 &&
                                                    picture->size().height() <= 22 &&
                                                    iconconversion::isBlackAndWhiteIcon(*corner)};
}

// A pattern of black, white and, when asked, one grey pixel, in the given format.
QImage pattern(QSize size, QImage::Format format, bool withGrey) {
    QImage image = drawn(size, [&](int x, int y) {
        if (withGrey && x == size.width() - 1 && y == size.height() - 1) {
            return grey(128);
        }
        return (x * 3 + y * 5) % 7 < 3 ? grey(0) : grey(255);
    });
    if (format == QImage::Format_Indexed8 && !withGrey) {
        // 2 colours: the image library writes it with 4 bits per pixel.
        return image.convertToFormat(format, {qRgb(255, 255, 255), qRgb(0, 0, 0)});
    }
    if (format == QImage::Format_Indexed8) {
        // More than 16 colours: 8 bits per pixel.
        QList<QRgb> table;
        for (int level = 0; level < 256; level += 8) {
            table << grey(level);
        }
        table << grey(255);
        return image.convertToFormat(format, table);
    }
    return image.convertToFormat(format);
}

struct Taken {
    const char* name;
    QSize size;
    QImage::Format format;
    bool withGrey;
};

void PrintTo(const Taken& c, std::ostream* os) {
    *os << c.name;
}

class PlainBmpTaken : public testing::TestWithParam<Taken> {};

TEST_P(PlainBmpTaken, ReadsWhatTheImageLibraryReads) {
    const Taken& c = GetParam();
    const std::vector<std::uint8_t> file = bmpOf(pattern(c.size, c.format, c.withGrey));
    const std::optional<PlainBmp::Icon> plain = PlainBmp::read(file);
    const std::optional<PlainBmp::Icon> usual = throughTheImageLibrary(file);
    ASSERT_TRUE(plain.has_value());
    ASSERT_TRUE(usual.has_value());
    EXPECT_EQ(plain->bitmap, usual->bitmap);
    EXPECT_EQ(plain->isBlackAndWhite, usual->isBlackAndWhite);
}

const Taken kTaken[] = {
    {"Mono", {22, 22}, QImage::Format_Mono, false},
    {"FourBits", {22, 22}, QImage::Format_Indexed8, false},
    {"EightBitsWithGrey", {22, 22}, QImage::Format_Indexed8, true},
    {"TrueColour", {22, 22}, QImage::Format_RGB32, false},
    {"TrueColourWithGrey", {22, 22}, QImage::Format_RGB32, true},
    {"Smaller", {9, 5}, QImage::Format_RGB32, false},
    {"Wider", {40, 22}, QImage::Format_Mono, false},
    {"Taller", {22, 30}, QImage::Format_RGB32, false},
    {"LargerWithGrey", {31, 33}, QImage::Format_Indexed8, true},
};

INSTANTIATE_TEST_SUITE_P(Formats, PlainBmpTaken, testing::ValuesIn(kTaken),
                         [](const auto& row) { return std::string(row.param.name); });

// A file of rows stored top first (a negative height) is taken too, and read the right way up.
TEST(PlainBmp, ReadsRowsStoredTopFirst) {
    std::vector<std::uint8_t> file = bmpOf(pattern({22, 22}, QImage::Format_RGB32, false));
    using bmplayout::kHeightAt;
    constexpr std::size_t kPixelsAt = bmplayout::kFileHeaderSize + bmplayout::kInfoHeaderSize;
    constexpr std::size_t kStride = bmplayout::rowBytes(22, 24);
    std::vector<std::uint8_t> flipped(file.begin(), file.begin() + kPixelsAt);
    for (std::size_t row = 22; row-- > 0;) {
        const auto start = file.begin() + static_cast<std::ptrdiff_t>(kPixelsAt + row * kStride);
        flipped.insert(flipped.end(), start, start + kStride);
    }
    const std::int32_t minus22 = -22;
    std::memcpy(&flipped[kHeightAt], &minus22, 4);
    const std::optional<PlainBmp::Icon> plain = PlainBmp::read(flipped);
    const std::optional<PlainBmp::Icon> usual = throughTheImageLibrary(file);
    ASSERT_TRUE(plain && usual);
    EXPECT_EQ(plain->bitmap, usual->bitmap);
}

// What it declines: left to the picture reader, which reads it or says why it cannot.
TEST(PlainBmp, DeclinesWhatItDoesNotReadExactly) {
    const std::vector<std::uint8_t> mono = bmpOf(pattern({22, 22}, QImage::Format_Mono, false));
    const auto changed = [](std::vector<std::uint8_t> file, std::size_t at, std::uint8_t value) {
        file.at(at) = value;
        return file;
    };
    const std::vector<std::uint8_t> trueColour =
        bmpOf(pattern({22, 22}, QImage::Format_RGB32, false));
    const struct {
        const char* name;
        std::vector<std::uint8_t> file;
    } cases[] = {
        {"32 bits per pixel", changed(trueColour, bmplayout::kBitsAt, 32)},
        {"larger than the plain reader's limit",
         bmpOf(pattern({PlainBmp::kMaxSide + 1, 4}, QImage::Format_Mono, false))},
        {"cut short", std::vector<std::uint8_t>(mono.begin(), mono.end() - 1)},
        {"compressed", changed(mono, bmplayout::kCompressionAt, bmplayout::kRle8)},
        {"16 bits per pixel", changed(mono, bmplayout::kBitsAt, 16)},
        {"a palette of one colour for 1-bit pixels", changed(mono, bmplayout::kColoursUsedAt, 1)},
        {"pixels that overlap the palette", changed(mono, bmplayout::kPixelsOffsetAt, 54)},
        {"a PNG", bytesOf(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(60, '\0'))},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(PlainBmp::read(c.file).has_value()) << c.name;
    }
}

// Whether a file holds a picture's rows is decided without a sum or product that can wrap: the
// offset, the row's bytes and the rows come from the file, and where size_t has 32 bits
// `at + rowBytes * rows` wraps below the file's size for some of them.
TEST(BmpFile, RowBoundsNeverWrap) {
    constexpr std::uint64_t k2To32 = std::uint64_t{1} << 32;
    const struct {
        const char* name;
        std::size_t size;
        std::uint64_t at;
        std::uint64_t rowBytes;
        std::uint64_t rows;
        bool holds;
    } cases[] = {
        {"exactly", 154, 54, 4, 25, true},
        {"one byte short", 153, 54, 4, 25, false},
        {"no rows", 54, 54, 4, 0, true},
        {"offset past the end", 54, 55, 0, 1, false},
        // (2^32 - 16) + 32: 16 modulo 2^32.
        {"offset that wraps a 32-bit sum", 1024, k2To32 - 16, 4, 8, false},
        // 2^32 x 2^32 is 0 modulo 2^64; 2^16 x 2^16 is 0 modulo 2^32.
        {"product that wraps 64 bits", 1024, 0, k2To32, k2To32, false},
        {"product that wraps 32 bits", 1024, 0, 1u << 16, 1u << 16, false},
        {"the largest that fits", 1u << 20, 0, 1u << 10, 1u << 10, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BmpFile::holdsRows(c.size, c.at, c.rowBytes, c.rows), c.holds) << c.name;
    }
}

// The picture extract writes is the image library's BMP of the rendered icon, byte for byte, at
// the resolution the companion has always written (a picture made without a screen).
TEST(PlainBmp, WritesTheImageLibrarysBmpOfTheIcon) {
    IconBitmap bitmap{};
    for (std::size_t i = 0; i < bitmap.size(); ++i) {
        bitmap[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    for (const IconBitmap& icon : {bitmap, IconBitmap{}}) {
        QImageIconCanvas canvas;
        renderIcon(canvas, icon);
        QImage image = canvas.image();
        image.setDotsPerMeterX(3937);
        image.setDotsPerMeterY(3937);
        EXPECT_EQ(PlainBmp::write(icon), bmpOf(image));
        const std::optional<PlainBmp::Icon> back = PlainBmp::read(PlainBmp::write(icon));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->bitmap, sampleCanvas(canvas));
    }
}

} // namespace
