#include "IconConversion.h"
#include "IconCodec.h"
#include "IconPictures.h"
#include "QImageIconCanvas.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using namespace iconconversion;
using namespace iconpictures;

namespace {

class IconConversionTest : public testing::Test {
protected:
    QTemporaryDir dir;

    std::string path(const QString& name) const { return dir.filePath(name).toStdString(); }

    std::string save(const QString& name, const QImage& image, int quality = -1) {
        EXPECT_TRUE(image.save(dir.filePath(name), nullptr, quality)) << name.toStdString();
        return path(name);
    }

    std::string write(const QString& name, const QByteArray& bytes) {
        EXPECT_TRUE(testfiles::write(dir.filePath(name), bytes));
        return path(name);
    }

    QImage convert(const std::string& file, const Options& options) {
        const Result<QImage> icon = convertPictureFile(file, options);
        EXPECT_TRUE(icon) << file << ": " << icon.error();
        return icon ? *icon : QImage();
    }

    GreyLevels levelsOf(const std::string& file, Framing framing) {
        Result<PictureSource> source = PictureSource::load(file);
        EXPECT_TRUE(source) << source.error();
        return source ? source->levels(framing) : GreyLevels{};
    }
};

// The CRC of a PNG chunk, so that a test can forge a header.
std::uint32_t pngCrc(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
        }
    }
    return ~crc;
}

} // namespace

// A large fine pattern must come out as its average grey, not as whichever pixels a
// nearest-neighbour scaler happens to pick.
TEST_F(IconConversionTest, ScalingAveragesAreas) {
    const QImage checkerboard =
        drawn({440, 330}, [](int x, int y) { return grey((x + y) % 2 ? 0 : 255); });
    // One black column in three: a grey of 170, within one column's share of each icon pixel.
    const QImage stripes = drawn({1600, 1200}, [](int x, int) { return grey(x % 3 ? 255 : 0); });
    struct Case {
        const char* label;
        std::string file;
        int mean;
        int tolerance;
    };
    const std::vector<Case> cases = {
        {"checkerboard.png", save("checkerboard.png", checkerboard), 128, 4},
        {"stripes.png", save("stripes.png", stripes), 170, 8},
        // Decoded at a quarter of its size.
        {"stripes.jpg", save("stripes.jpg", stripes, 95), 170, 12},
    };
    for (const Case& c : cases) {
        for (Framing framing : {Framing::Fit, Framing::Fill}) {
            const GreyLevels levels = levelsOf(c.file, framing);
            ASSERT_FALSE(levels.frame.isEmpty()) << c.label;
            for (int y = levels.frame.top(); y <= levels.frame.bottom(); ++y) {
                for (int x = levels.frame.left(); x <= levels.frame.right(); ++x) {
                    EXPECT_NEAR(levels.level(y * 22 + x, false), c.mean, c.tolerance)
                        << c.label << " at " << x << ", " << y;
                }
            }
        }
    }
}

TEST_F(IconConversionTest, ADiscStaysARoundCentredDisc) {
    const QImage disc = drawn({200, 200}, [](int x, int y) {
        return grey(std::hypot(x + 0.5 - 100, y + 0.5 - 100) < 80 ? 0 : 255);
    });
    for (const std::string& file : {save("disc.png", disc), save("disc.jpg", disc, 90)}) {
        for (Framing framing : {Framing::Fit, Framing::Fill}) {
            const QImage icon = convert(file, {framing, std::nullopt, Dither::None, false});
            for (int y = 0; y < 22; ++y) {
                for (int x = 0; x < 22; ++x) {
                    const double distance = std::hypot(x + 0.5 - 11, y + 0.5 - 11);
                    if (std::abs(distance - 80 * 22.0 / 200) > 0.75) {
                        EXPECT_EQ(icon.pixel(x, y) == qRgb(0, 0, 0), distance < 8.8)
                            << file << " at " << x << ", " << y << "\n"
                            << rowsOf(icon);
                    }
                }
            }
            EXPECT_EQ(icon, icon.mirrored(true, true)) << file << "\n" << rowsOf(icon);
        }
    }
}

// A bar half black, half white: fit letterboxes it, fill crops its middle, as-is keeps its
// top-left corner.
TEST_F(IconConversionTest, FramingPlacesTheWholePictureItsMiddleOrItsCorner) {
    const QImage wide = drawn({400, 100}, [](int x, int) { return grey(x < 200 ? 0 : 255); });
    const QImage tall = drawn({100, 400}, [](int, int y) { return grey(y < 200 ? 0 : 255); });
    const QImage wideJpeg = drawn({1600, 400}, [](int x, int) { return grey(x < 800 ? 0 : 255); });
    struct Case {
        const char* label;
        std::string file;
        Framing framing;
        std::function<bool(int, int)> black;
    };
    const std::vector<Case> cases = {
        {"wideFit", save("wide.png", wide), Framing::Fit,
         [](int x, int y) { return x < 11 && y >= 8 && y < 14; }},
        {"wideFill", path("wide.png"), Framing::Fill, [](int x, int) { return x < 11; }},
        {"wideAsIs", path("wide.png"), Framing::AsIs, [](int, int) { return true; }},
        {"tallFit", save("tall.bmp", tall), Framing::Fit,
         [](int x, int y) { return y < 11 && x >= 8 && x < 14; }},
        {"tallFill", path("tall.bmp"), Framing::Fill, [](int, int y) { return y < 11; }},
        // Decoded at a quarter of its size, and its corner at full size.
        {"jpegFit", save("wide.jpg", wideJpeg, 95), Framing::Fit,
         [](int x, int y) { return x < 11 && y >= 8 && y < 14; }},
        {"jpegAsIs", path("wide.jpg"), Framing::AsIs, [](int, int) { return true; }},
    };
    for (const Case& c : cases) {
        const QImage icon = convert(c.file, {c.framing, std::nullopt, Dither::None, false});
        EXPECT_EQ(rowsOf(icon), rowsOf(iconWhere(c.black))) << c.label;
    }
}

// A picture far longer than wide keeps its ink however it is framed: only the part used is
// read, and a line thinner than an icon pixel still shows. All black, so any white is a lie.
TEST_F(IconConversionTest, ExtremeAspectRatiosGiveTruthfulIconsUnderEveryFraming) {
    auto line = [&](const QString& name, QSize size) {
        QImage mono(size, QImage::Format_Mono);
        mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        mono.fill(0);
        return save(name, mono);
    };
    const std::string wide = line("wide.png", {1'000'000, 1});
    const std::string tall = line("tall.png", {1, 1'000'000});
    const std::string bmp = line("line.bmp", {4'000'000, 1});
    ASSERT_LT(QFileInfo(QString::fromStdString(bmp)).size(), 600'000) << "a 1-bit BMP";
    auto row = [](int at) { return [at](int, int y) { return y == at; }; };
    auto column = [](int at) { return [at](int x, int) { return x == at; }; };
    auto all = [](int, int) { return true; };
    struct Case {
        const char* label;
        std::string file;
        // What fit, fill and as-is make black.
        std::array<std::function<bool(int, int)>, 3> black;
    };
    const std::vector<Case> cases = {
        {"wide", wide, {row(10), all, row(0)}},
        {"tall", tall, {column(10), all, column(0)}},
        {"bmp", bmp, {row(10), all, row(0)}},
    };
    for (const Case& c : cases) {
        // Decoded once, as the dialog does; `convert` is the same steps.
        Result<PictureSource> source = PictureSource::load(c.file);
        ASSERT_TRUE(source) << c.label << ": " << source.error();
        for (const Framing framing : {Framing::Fit, Framing::Fill, Framing::AsIs}) {
            for (const std::optional<int> threshold : {std::optional<int>(), std::optional(128)}) {
                const QImage icon =
                    toneIcon(source->levels(framing), {framing, threshold, Dither::None, false});
                EXPECT_EQ(rowsOf(icon),
                          rowsOf(iconWhere(c.black[static_cast<std::size_t>(framing)])))
                    << c.label << " framing " << static_cast<int>(framing) << " threshold "
                    << threshold.value_or(-1);
            }
        }
    }
}

// Column x of the ramp is grey x * 255 / 21, from black to white.
TEST_F(IconConversionTest, EveryDitherKeepsTheRampsTonesInOrder) {
    const std::string ramp = save("ramp.png", drawn({22, 22}, [](int x, int) {
                                      return grey(static_cast<int>(std::lround(x * 255.0 / 21)));
                                  }));
    for (Dither dither :
         {Dither::None, Dither::FloydSteinberg, Dither::Atkinson, Dither::Ordered}) {
        const QImage icon = convert(ramp, {Framing::Fit, 128, dither, false});
        const int label = static_cast<int>(dither);
        EXPECT_EQ(blackCount(icon, QRect(0, 0, 1, 22)), 22) << label << "\n" << rowsOf(icon);
        EXPECT_EQ(blackCount(icon, QRect(21, 0, 1, 22)), 0) << label << "\n" << rowsOf(icon);
        // Thirds of the ramp, darkest first: each about as dark as its mean grey.
        const double expected[] = {1 - 3 * 255.0 / 21 / 255, 0.5, 3 * 255.0 / 21 / 255};
        for (int third = 0; third < 3; ++third) {
            const QRect band(third == 0 ? 0 : third == 1 ? 7 : 15, 0, third == 1 ? 8 : 7, 22);
            const double dark = blackCount(icon, band) / (22.0 * band.width());
            EXPECT_NEAR(dark, expected[third], 0.16) << label << " third " << third << "\n"
                                                     << rowsOf(icon);
        }
        EXPECT_NEAR(blackCount(icon) / 484.0, 0.5, 0.05) << label << "\n" << rowsOf(icon);
        if (dither == Dither::None) {
            EXPECT_EQ(rowsOf(icon), rowsOf(iconWhere([](int x, int) { return x <= 10; })));
        } else {
            EXPECT_NE(rowsOf(icon), rowsOf(convert(ramp, {Framing::Fit, 128, Dither::None, false})))
                << label;
        }
    }
}

TEST_F(IconConversionTest, DitheringAFlatGrey) {
    const std::string half = save("half.png", drawn({22, 22}, [](int, int) { return grey(128); }));
    // The 4 x 4 Bayer matrix at its middle level is a checkerboard.
    EXPECT_EQ(rowsOf(convert(half, {Framing::Fit, 128, Dither::Ordered, false})),
              rowsOf(iconWhere([](int x, int y) { return (x + y) % 2 == 1; })));
    // Error diffusion keeps a light grey's share of black; Atkinson, which drops a quarter of
    // the error, keeps fewer.
    const std::string light =
        save("light.png", drawn({22, 22}, [](int, int) { return grey(224); }));
    const int floyd =
        blackCount(convert(light, {Framing::Fit, 128, Dither::FloydSteinberg, false}));
    const int atkinson = blackCount(convert(light, {Framing::Fit, 128, Dither::Atkinson, false}));
    EXPECT_NEAR(floyd / 484.0, 1 - 224 / 255.0, 0.02);
    EXPECT_LT(atkinson, floyd);
    EXPECT_EQ(blackCount(convert(light, {Framing::Fit, 128, Dither::None, false})), 0);
}

TEST_F(IconConversionTest, ThresholdsAndOtsu) {
    // Two greys: Otsu splits between them, a threshold decides on its own.
    const std::string twoGreys =
        save("two.png", drawn({22, 22}, [](int x, int) { return grey(x < 5 ? 200 : 230); }));
    struct Case {
        std::optional<int> threshold;
        bool invert;
        std::function<bool(int, int)> black;
    };
    const std::vector<Case> cases = {
        {std::nullopt, false, [](int x, int) { return x < 5; }},
        {std::nullopt, true, [](int x, int) { return x >= 5; }},
        {128, false, [](int, int) { return false; }},
        {201, false, [](int x, int) { return x < 5; }},
        {200, false, [](int, int) { return false; }},
        {231, false, [](int, int) { return true; }},
        {0, true, [](int, int) { return false; }},
        {255, true, [](int, int) { return true; }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rowsOf(convert(twoGreys, {Framing::Fit, c.threshold, Dither::None, c.invert})),
                  rowsOf(iconWhere(c.black)))
            << c.threshold.value_or(-1) << (c.invert ? " inverted" : "");
    }
    const GreyLevels levels = levelsOf(twoGreys, Framing::Fit);
    EXPECT_EQ(otsuThreshold(levels, false), (201 + 230 + 1) / 2);
}

// Transparency and the letterbox are background: white whatever the tone, inverted or not.
TEST_F(IconConversionTest, TransparencyIsBackgroundEvenInverted) {
    // Left half transparent (black underneath); right half black on top, white below.
    const std::string file =
        save("logo.png", drawn({22, 22}, [](int x, int y) {
                 return x < 11 ? qRgba(0, 0, 0, 0) : y < 11 ? grey(0) : grey(255);
             }));
    // Under error diffusion the threshold is a tone: at 128 pure black and white stay as they
    // are, at 255 the white turns grey and is dithered, but never into the transparent half.
    const std::vector<std::pair<Dither, std::optional<int>>> tones = {
        {Dither::None, std::nullopt},
        {Dither::None, 255},
        {Dither::FloydSteinberg, 128},
        {Dither::Atkinson, std::nullopt},
        {Dither::Ordered, std::nullopt}};
    for (const auto& [dither, threshold] : tones) {
        const int label = static_cast<int>(dither);
        EXPECT_EQ(rowsOf(convert(file, {Framing::Fit, threshold, dither, false})),
                  rowsOf(iconWhere([](int x, int y) { return x >= 11 && y < 11; })))
            << label;
        EXPECT_EQ(rowsOf(convert(file, {Framing::Fit, threshold, dither, true})),
                  rowsOf(iconWhere([](int x, int y) { return x >= 11 && y >= 11; })))
            << label;
    }
    for (const Dither dither : {Dither::FloydSteinberg, Dither::Atkinson}) {
        for (const bool invert : {false, true}) {
            const QImage darkest = convert(file, {Framing::Fit, 255, dither, invert});
            EXPECT_EQ(blackCount(darkest, QRect(0, 0, 11, 22)), 0) << rowsOf(darkest);
        }
    }
    const std::string wide = save("wide.png", drawn({44, 22}, [](int, int) { return grey(0); }));
    EXPECT_EQ(rowsOf(convert(wide, {Framing::Fit, std::nullopt, Dither::None, true})),
              rowsOf(iconWhere([](int, int) { return false; })));
    EXPECT_EQ(rowsOf(convert(wide, {Framing::Fit, 255, Dither::Ordered, false})),
              rowsOf(iconWhere([](int, int y) { return y >= 5 && y < 16; })));
}

// Drawn at the size it takes in the icon: a line one icon pixel wide in a picture whose nominal
// size is 2 x 2 stays one sharp line.
TEST_F(IconConversionTest, SvgIsDrawnAtTheIconsSize) {
    const std::string file =
        write("lines.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='2' height='2' "
                           "viewBox='0 0 22 22'><rect x='5' y='0' width='1' height='22'/>"
                           "<rect x='0' y='16' width='22' height='2' fill='#000'/></svg>");
    EXPECT_EQ(rowsOf(convert(file, {})),
              rowsOf(iconWhere([](int x, int y) { return x == 5 || y == 16 || y == 17; })));
    const std::string wide =
        write("wide.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='2' "
                          "viewBox='0 0 44 22'><rect x='0' y='0' width='22' height='22'/></svg>");
    EXPECT_EQ(rowsOf(convert(wide, {Framing::Fill, std::nullopt, Dither::None, false})),
              rowsOf(iconWhere([](int x, int) { return x < 11; })));
    EXPECT_EQ(rowsOf(convert(wide, {Framing::Fit, std::nullopt, Dither::None, false})),
              rowsOf(iconWhere([](int x, int y) { return x < 11 && y >= 5 && y < 16; })));
}

// What the canvas has always read from an icon-sized black-and-white picture stays what it reads,
// and converting such a picture changes nothing.
TEST_F(IconConversionTest, PicturesThatAreIconsAlreadyConvertToThemselves) {
    QImage withAlpha = drawn({22, 22}, [](int x, int y) {
        return (x * 7 + y * 3) % 5 == 0 ? grey(0) : x < 4 ? qRgba(0, 0, 0, 0) : grey(255);
    });
    const std::vector<std::string> files = {
        save("icon.bmp", iconWhere([](int x, int y) { return (x ^ y) % 3 == 0; })),
        save("icon.png", withAlpha),
        save("icon.pbm", iconWhere([](int x, int y) { return x == y || x + y == 21; })),
    };
    QImageIconCanvas canvas;
    for (const std::string& file : files) {
        const std::optional<IconBitmap> before = testfiles::encoded(canvas, file);
        ASSERT_TRUE(before) << file;
        ASSERT_EQ(isBlackAndWhiteIconFile(file).value(), true) << file;
        for (Framing framing : {Framing::Fit, Framing::Fill, Framing::AsIs}) {
            const QImage icon = convert(file, {framing, std::nullopt, Dither::None, false});
            EXPECT_EQ(rowsOf(icon), rowsOf(convert(file, {framing, 1, Dither::None, false})));
            const std::string again = save("again.bmp", icon);
            EXPECT_EQ(testfiles::encoded(canvas, again), before) << file << "\n" << rowsOf(icon);
        }
    }
    // A smaller picture: as-is with threshold 1 is the canvas rule.
    const std::string small = save("small.png", drawn({5, 4}, [](int x, int y) {
                                       return x == y ? grey(0) : x == 4 ? grey(1) : grey(255);
                                   }));
    const QImage asIs = convert(small, {Framing::AsIs, 1, Dither::None, false});
    EXPECT_EQ(testfiles::encoded(canvas, save("small-again.bmp", asIs)),
              testfiles::encoded(canvas, small));
}

TEST_F(IconConversionTest, TellsPicturesThatAreIconsFromThoseThatAreNot) {
    const QImage icon = iconWhere([](int x, int) { return x % 2 == 0; });
    struct Case {
        const char* name;
        QImage picture;
        bool isIcon;
    };
    const std::vector<Case> cases = {
        {"icon.png", icon, true},
        {"icon.pbm", icon, true},
        {"small.bmp", icon.copy(0, 0, 5, 3), true},
        {"greyAndClear.png",
         drawn({22, 22}, [](int x, int) { return qRgba(9, 9, 9, x % 2 ? 0 : 255); }), false},
        {"clear.png",
         drawn({22, 22}, [](int x, int) { return x % 2 ? qRgba(9, 9, 9, 0) : grey(0); }), true},
        {"halfClear.png", drawn({22, 22}, [](int, int) { return qRgba(0, 0, 0, 128); }), false},
        {"onePixelGrey.png",
         drawn({22, 22}, [](int x, int y) { return grey(x == 3 && y == 4 ? 254 : 0); }), false},
        {"wider.png", drawn({23, 22}, [](int, int) { return grey(255); }), false},
        {"taller.bmp", drawn({22, 23}, [](int, int) { return grey(0); }), false},
    };
    for (const Case& c : cases) {
        const Result<bool> answer = isBlackAndWhiteIconFile(save(c.name, c.picture, 100));
        ASSERT_TRUE(answer) << c.name << ": " << answer.error();
        EXPECT_EQ(*answer, c.isIcon) << c.name;
    }
    EXPECT_FALSE(isBlackAndWhiteIconFile(write("notes.png", "text")));
}

// One line saying why, and no icon, for every picture that cannot be made into one.
TEST_F(IconConversionTest, BadPicturesAreRefusedWithOneLine) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    drawn({40, 40}, [](int x, int) { return grey(x * 6); }).save(&buffer, "PNG");
    QByteArray huge = png;
    const QByteArray side = QByteArray::fromHex("00007530"); // 30,000
    huge.replace(16, 4, side).replace(20, 4, side);
    const std::uint32_t crc = pngCrc(huge.mid(12, 17));
    for (int k = 0; k < 4; ++k) {
        huge[29 + k] = static_cast<char>(crc >> (24 - 8 * k));
    }
    QByteArray jpeg;
    QBuffer jpegBuffer(&jpeg);
    jpegBuffer.open(QIODevice::WriteOnly);
    drawn({400, 300}, [](int x, int y) { return grey((x * y) % 256); }).save(&jpegBuffer, "JPEG");
    ASSERT_EQ(mkfifo(dir.filePath("pipe.png").toLocal8Bit().constData(), 0600), 0);

    struct Case {
        const char* label;
        std::string file;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"text", write("notes.png", "just text"), "is not a picture that can be read"},
        {"truncatedPng", write("cut.png", png.left(png.size() / 2)),
         "is not a picture that can be read"},
        {"truncatedJpeg", write("cut.jpg", jpeg.left(jpeg.size() * 2 / 3)),
         "is not a picture that can be read"},
        {"truncatedBmp",
         write("cut.bmp",
               testfiles::read(QString::fromStdString(save(
                                   "b.bmp", drawn({30, 30}, [](int, int) { return grey(0); }))))
                   .left(400)),
         "is not a picture that can be read"},
        {"tooLarge", write("huge.png", huge), "is too large to decode (30000 x 30000)"},
        {"brokenSvg",
         write("broken.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10'><rect"),
         "is not a picture that can be read"},
        {"emptySvg", write("empty.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>"),
         "is not a picture that can be read"},
        {"fifo", path("pipe.png"), "is not a regular file"},
        {"missing", path("missing.png"), "cannot be opened"},
    };
    ASSERT_TRUE(PictureSource::load(write("whole.jpg", jpeg))) << "the uncut JPEG is sound";
    ASSERT_TRUE(PictureSource::load(write("whole.png", png))) << "the uncut PNG is sound";
    for (const Case& c : cases) {
        const Result<QImage> icon = convertPictureFile(c.file, {});
        ASSERT_FALSE(icon) << c.label;
        EXPECT_EQ(icon.error().find('\n'), std::string::npos) << c.label;
        EXPECT_EQ(icon.error().rfind(c.reason, 0), 0u) << c.label << ": " << icon.error();
    }
}

namespace {

Options lineArt(Framing framing = Framing::Fit) {
    Options options(framing);
    options.reading = Reading::LineArt;
    return options;
}

} // namespace

// A one-pixel outline shrunk tenfold (or a hundredfold) stays a connected outline under line
// art, where the mean grey of each icon pixel would be too light to pass a threshold.
TEST_F(IconConversionTest, LineArtKeepsAOnePixelOutlineConnected) {
    const auto circle = [](int side) {
        return outline({side, side}, [side](QPainter& p) {
            p.drawEllipse(QPointF(side / 2.0, side / 2.0), side * 0.4, side * 0.4);
        });
    };
    const QImage house = outline({220, 220}, [](QPainter& p) {
        p.drawRect(50, 100, 120, 90);
        p.drawLine(50, 100, 110, 40);
        p.drawLine(110, 40, 170, 100);
        p.drawRect(95, 150, 30, 40); // the door
    });
    struct Case {
        const char* label;
        std::string file;
        QPoint inside; // a pixel the outline goes round, left white
    };
    const std::vector<Case> cases = {
        {"circle", save("circle.png", circle(220)), {11, 11}},
        {"house", save("house.png", house), {8, 15}},
        {"largeCircle", save("large.png", circle(2200)), {11, 11}},
        {"svgCircle",
         write("circle.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='220' height='220'>"
                             "<circle cx='110' cy='110' r='88' fill='none' stroke='black' "
                             "stroke-width='1'/></svg>"),
         {11, 11}},
    };
    for (const Case& c : cases) {
        for (const Framing framing : {Framing::Fit, Framing::Fill}) {
            const QImage icon = convert(c.file, lineArt(framing));
            EXPECT_TRUE(isConnected(icon)) << c.label << "\n" << rowsOf(icon);
            EXPECT_NE(icon.pixel(c.inside), qRgb(0, 0, 0)) << c.label << "\n" << rowsOf(icon);
            EXPECT_LT(blackCount(icon), 484 / 3) << c.label << "\n" << rowsOf(icon);
        }
    }
    // The weight: bolder above 128, finer below, and 128 is the automatic one.
    const std::string file = path("circle.png");
    Options bold = lineArt();
    bold.threshold = 255;
    Options plain = lineArt();
    plain.threshold = 128;
    Options fine = lineArt();
    fine.threshold = 0;
    EXPECT_EQ(rowsOf(convert(file, plain)), rowsOf(convert(file, lineArt())));
    EXPECT_GT(blackCount(convert(file, bold)), blackCount(convert(file, plain)));
    EXPECT_LT(blackCount(convert(file, fine)), blackCount(convert(file, plain)));
}

// A picture whose border and most of it are dark is read as light on dark: its light subject
// comes out black on white. Invert still swaps the result; without the automatic choice the
// reading is the plain one.
TEST_F(IconConversionTest, ALightLogoOnDarkComesOutDarkOnLight) {
    auto disc = [](QRgb inside, QRgb outside) {
        return drawn({200, 200}, [=](int x, int y) {
            return std::hypot(x + 0.5 - 100, y + 0.5 - 100) < 60 ? inside : outside;
        });
    };
    const QImage framed = drawn({200, 200}, [](int x, int y) {
        const bool frame = x < 4 || y < 4 || x >= 196 || y >= 196;
        return frame || std::hypot(x + 0.5 - 100, y + 0.5 - 100) < 30 ? grey(0) : grey(255);
    });
    struct Case {
        const char* label;
        std::string file;
        bool logoBlack; // by default: the centre of the icon black, its corner white
    };
    const std::vector<Case> cases = {
        {"whiteLogoOnBlack", save("white-on-black.png", disc(grey(255), grey(0))), true},
        {"lightGreyOnDarkGrey", save("grey.png", disc(grey(200), grey(40))), true},
        {"blackLogoOnWhite", save("black-on-white.png", disc(grey(0), grey(255))), true},
        // A dark frame round a light picture is no dark background.
        {"framedDrawing", save("framed.png", framed), true},
        {"whiteLogoOnClear", save("clear.png", disc(grey(255), qRgba(0, 0, 0, 0))), false},
    };
    for (const Case& c : cases) {
        for (const Framing framing : {Framing::Fit, Framing::Fill}) {
            const QImage icon = convert(c.file, Options(framing));
            EXPECT_EQ(icon.pixel(11, 11) == qRgb(0, 0, 0), c.logoBlack) << c.label << "\n"
                                                                        << rowsOf(icon);
            EXPECT_NE(icon.pixel(2, 2), qRgb(0, 0, 0)) << c.label << "\n" << rowsOf(icon);
            Options swapped(framing);
            swapped.invert = true;
            const QImage inverted = convert(c.file, swapped);
            if (c.file != path("clear.png")) {
                for (int y = 0; y < 22; ++y) {
                    for (int x = 0; x < 22; ++x) {
                        EXPECT_NE(inverted.pixel(x, y), icon.pixel(x, y))
                            << c.label << " at " << x << ", " << y;
                    }
                }
            }
        }
    }
    Options plain;
    plain.autoInvert = false;
    const QImage asBefore = convert(path("white-on-black.png"), plain);
    EXPECT_NE(asBefore.pixel(11, 11), qRgb(0, 0, 0)) << rowsOf(asBefore);
    EXPECT_EQ(asBefore.pixel(2, 2), qRgb(0, 0, 0)) << rowsOf(asBefore);
    // A picture all dark has no light subject: it stays black.
    const std::string black = save("black.png", drawn({30, 30}, [](int, int) { return grey(0); }));
    EXPECT_EQ(blackCount(convert(black, {})), 484);
}

// Under Floyd-Steinberg and Atkinson the threshold is the tone, and it moves the icon across
// its whole range; without dithering it stays a threshold. A ramp from black to white.
TEST_F(IconConversionTest, UnderErrorDiffusionTheThresholdIsATone) {
    const std::string ramp = save(
        "ramp.png", drawn({22, 22}, [](int x, int y) { return grey((x * 22 + y) * 255 / 483); }));
    for (const Dither dither : {Dither::FloydSteinberg, Dither::Atkinson}) {
        std::vector<int> counts;
        for (const int tone : {0, 64, 128, 192, 255}) {
            counts.push_back(blackCount(convert(ramp, {Framing::Fit, tone, dither, false})));
        }
        EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()) &&
                    std::adjacent_find(counts.begin(), counts.end()) == counts.end())
            << static_cast<int>(dither) << ": " << testing::PrintToString(counts);
        EXPECT_GT(counts.back() - counts.front(), 300) << testing::PrintToString(counts);
        EXPECT_EQ(rowsOf(convert(ramp, {Framing::Fit, std::nullopt, dither, false})),
                  rowsOf(convert(ramp, {Framing::Fit, 128, dither, false})))
            << "automatic is the picture's own tone";
    }
    EXPECT_NEAR(blackCount(convert(ramp, {Framing::Fit, 64, Dither::None, false})), 484 / 4, 2);
    EXPECT_NEAR(blackCount(convert(ramp, {Framing::Fit, 192, Dither::None, false})), 484 * 3 / 4,
                2);
}

// Fill shows the square the crop asks for, kept inside the picture; As is takes the top-left
// 22 x 22 or the middle one.
TEST_F(IconConversionTest, FillFollowsTheCropAndAsIsItsAnchor) {
    // The top-left quarter black.
    const std::string quarter =
        save("quarter.png",
             drawn({200, 100}, [](int x, int y) { return grey(x < 100 && y < 50 ? 0 : 255); }));
    // A 2 x 2 black square in the middle of 100 x 60.
    const std::string dot =
        save("dot.png", drawn({100, 60}, [](int x, int y) {
                 return grey(x >= 49 && x <= 50 && y >= 29 && y <= 30 ? 0 : 255);
             }));
    auto fill = [](double zoom, QPointF centre) {
        Options options(Framing::Fill, 128);
        options.crop = {zoom, centre};
        return options;
    };
    auto asIs = [](Anchor anchor) {
        Options options(Framing::AsIs, 128);
        options.anchor = anchor;
        return options;
    };
    struct Case {
        const char* label;
        std::string file;
        Options options;
        QRectF used; // in fractions of the picture
        std::function<bool(int, int)> black;
    };
    const std::vector<Case> cases = {
        {"centred",
         quarter,
         fill(1, {0.5, 0.5}),
         {0.25, 0, 0.5, 1},
         [](int x, int y) { return x < 11 && y < 11; }},
        {"zoomedOnTheQuarter",
         quarter,
         fill(2, {0.25, 0.25}),
         {0.125, 0, 0.25, 0.5},
         [](int, int) { return true; }},
        {"keptInside", quarter, fill(1, {0, 0}), {0, 0, 0.5, 1}, [](int, int y) { return y < 11; }},
        {"elsewhere",
         quarter,
         fill(4, {0.75, 0.75}),
         {0.6875, 0.625, 0.125, 0.25},
         [](int, int) { return false; }},
        {"topLeft",
         dot,
         asIs(Anchor::TopLeft),
         {0, 0, 0.22, 22 / 60.0},
         [](int, int) { return false; }},
        {"middle",
         dot,
         asIs(Anchor::Centre),
         {0.39, 19 / 60.0, 0.22, 22 / 60.0},
         [](int x, int y) { return x >= 10 && x <= 11 && y >= 10 && y <= 11; }},
    };
    for (const Case& c : cases) {
        Result<PictureSource> source = PictureSource::load(c.file);
        ASSERT_TRUE(source) << c.label;
        const QRectF used = source->usedPart(c.options);
        EXPECT_NEAR(used.x(), c.used.x(), 1e-9) << c.label;
        EXPECT_NEAR(used.y(), c.used.y(), 1e-9) << c.label;
        EXPECT_NEAR(used.width(), c.used.width(), 1e-9) << c.label;
        EXPECT_NEAR(used.height(), c.used.height(), 1e-9) << c.label;
        EXPECT_EQ(rowsOf(toneIcon(source->levels(c.options), c.options)),
                  rowsOf(iconWhere(c.black)))
            << c.label;
    }
}

// The gallery: five named readings of the same levels, each the icon its own options make.
TEST_F(IconConversionTest, CandidatesAreFiveReadingsOfTheSameLevels) {
    const std::string file =
        save("circle.png",
             outline({220, 220}, [](QPainter& p) { p.drawEllipse(QPointF(110, 110), 88, 88); }));
    Result<PictureSource> source = PictureSource::load(file);
    ASSERT_TRUE(source);
    const std::vector<Candidate> gallery = candidates(*source, Options(Framing::Fill));
    std::vector<std::string> names;
    for (const Candidate& c : gallery) {
        names.push_back(c.name);
        EXPECT_EQ(c.options.framing, Framing::Fill) << c.name;
        EXPECT_EQ(rowsOf(c.icon), rowsOf(toneIcon(source->levels(c.options), c.options))) << c.name;
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"photo", "line-art", "inverted", "dithered", "atkinson"}));
    EXPECT_TRUE(isConnected(gallery[1].icon)) << rowsOf(gallery[1].icon);
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 22; ++x) {
            EXPECT_NE(gallery[0].icon.pixel(x, y), gallery[2].icon.pixel(x, y)) << x << ", " << y;
        }
    }
}

namespace {

// A face drawn with a pen: an outline, two filled eyes, a smile.
QImage drawnFace() {
    return outline({300, 300}, [](QPainter& p) {
        p.setPen(QPen(Qt::black, 3));
        p.drawEllipse(QPointF(150, 150), 135, 135);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(105, 110), 16, 16);
        p.drawEllipse(QPointF(195, 110), 16, 16);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(80, 120, 140, 110), 200 * 16, 140 * 16);
    });
}

// Where the smile runs in the icon: the lower middle, under the eyes.
constexpr QRect kSmile(6, 15, 10, 4);

} // namespace

// The gallery starts from the reading that keeps most of the picture: in a drawn face the smile
// survives only as line art.
TEST_F(IconConversionTest, TheBestCandidateOfADrawnFaceIsItsLineArt) {
    Result<PictureSource> source = PictureSource::load(save("face.png", drawnFace()));
    ASSERT_TRUE(source);
    const std::vector<Candidate> gallery = candidates(*source, Options());
    ASSERT_GE(gallery.size(), 2u);
    ASSERT_EQ(gallery[0].name, "photo");
    ASSERT_EQ(gallery[1].name, "line-art");
    EXPECT_EQ(blackCount(gallery[0].icon, kSmile), 0) << rowsOf(gallery[0].icon);
    EXPECT_GE(blackCount(gallery[1].icon, kSmile), 6) << rowsOf(gallery[1].icon);
    EXPECT_GT(gallery[1].kept, gallery[0].kept);
    EXPECT_EQ(bestCandidate(gallery), 1u);
}

namespace {

struct GalleryCase {
    const char* label;
    QImage picture;
    // Names the gallery must still offer.
    std::vector<std::string> offered;
};

std::vector<GalleryCase> galleryCases() {
    // One-pixel lines on white: a dithering keeps the paper's mean, a couple of pixels.
    const QImage lines = outline({300, 300}, [](QPainter& p) {
        p.drawRect(40, 60, 220, 200);
        p.drawLine(30, 60, 150, 10);
        p.drawLine(150, 10, 270, 60);
        p.drawEllipse(QPointF(150, 160), 50, 50);
        p.drawLine(100, 260, 100, 180);
    });
    // A grey ramp with a dark disc and a fine texture.
    const QImage photo = drawn({300, 200}, [](int x, int y) {
        const int dx = x - 150;
        const int dy = y - 100;
        const int ramp = 40 + 180 * x / 300 + ((x * 7 + y * 13) % 11) - 5;
        return grey(dx * dx + dy * dy < 60 * 60 ? 50 + (x + y) % 20 : ramp);
    });
    // A white mark on black.
    const QImage logo = drawn({200, 200}, [](int x, int y) {
        const int dx = x - 100;
        const int dy = y - 100;
        const bool ring = dx * dx + dy * dy < 70 * 70 && dx * dx + dy * dy > 45 * 45;
        return ring || (x > 90 && x < 110 && y > 30 && y < 170) ? grey(255) : grey(0);
    });
    // Pale and low in contrast: a few levels apart.
    const QImage flat = drawn({240, 240}, [](int x, int y) {
        const int dx = x - 120;
        const int dy = y - 120;
        return grey(dx * dx + dy * dy < 80 * 80 ? 176 : (x < 60 ? 168 : 184));
    });
    const QImage single = drawn({100, 100}, [](int, int) { return grey(200); });
    const std::vector<std::string> all{"photo", "line-art", "inverted", "dithered", "atkinson"};
    return {{"line drawing", lines, all},
            {"photo", photo, all},
            {"logo", logo, {"photo", "line-art", "inverted"}},
            {"flat", flat, {"photo", "inverted", "dithered", "atkinson"}},
            {"single level", single, {"dithered"}}};
}

} // namespace

// Every candidate shows something of the picture: a reading that would leave the icon blank or
// all black is made again with the levels spread, or left out.
TEST_F(IconConversionTest, NoCandidateIsBlankOrAllBlack) {
    const std::vector<std::string> all{"photo", "line-art", "inverted", "dithered", "atkinson"};
    for (const GalleryCase& c : galleryCases()) {
        SCOPED_TRACE(c.label);
        Result<PictureSource> source = PictureSource::load(save("picture.png", c.picture));
        ASSERT_TRUE(source);
        const GreyLevels& levels = source->levels(Framing::Fit);
        const int content = levels.frame.width() * levels.frame.height();
        std::vector<std::string> names;
        for (const Candidate& candidate : candidates(*source, Options())) {
            SCOPED_TRACE(candidate.name);
            names.push_back(candidate.name);
            EXPECT_EQ(candidate.name, all[static_cast<std::size_t>(candidate.number - 1)]);
            const int black = blackCount(candidate.icon, levels.frame);
            EXPECT_GE(black * 100, content) << rowsOf(candidate.icon);
            EXPECT_GE((content - black) * 100, content) << rowsOf(candidate.icon);
            EXPECT_EQ(blackCount(candidate.icon), black) << "the letterbox stays white";
            EXPECT_EQ(rowsOf(candidate.icon),
                      rowsOf(toneIcon(source->levels(candidate.options), candidate.options)));
        }
        for (const std::string& name : c.offered) {
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
        }
    }
}

// The line drawing's ditherings were blank: they are offered with the levels spread instead.
TEST_F(IconConversionTest, ABlankDitheringIsMadeAgainWithTheLevelsSpread) {
    Result<PictureSource> source =
        PictureSource::load(save("lines.png", galleryCases()[0].picture));
    ASSERT_TRUE(source);
    const GreyLevels& levels = source->levels(Framing::Fit);
    for (const Candidate& c : candidates(*source, Options())) {
        SCOPED_TRACE(c.name);
        Options plain = c.options;
        plain.brightness = 0;
        plain.contrast = 0;
        const bool dithered = c.options.dither != Dither::None;
        EXPECT_EQ(isBlankOrFull(levels, toneIcon(levels, plain)), dithered);
        EXPECT_EQ(c.options.contrast > 0, dithered) << "spread only when it was needed";
        if (dithered) {
            EXPECT_EQ(c.options, *stretched(levels, plain));
        }
    }
    // A single level has nothing to spread.
    Result<PictureSource> single = PictureSource::load(save("grey.png", galleryCases()[4].picture));
    ASSERT_TRUE(single);
    EXPECT_FALSE(stretched(single->levels(Framing::Fit), Options()).has_value());
}

// Brightness is added and contrast spreads the levels around the middle grey, both before the
// threshold, which the automatic choice then finds on the levels as adjusted.
TEST_F(IconConversionTest, BrightnessAndContrastComeBeforeTheThreshold) {
    const std::string file =
        save("ramp.png",
             drawn({220, 220}, [](int x, int) { return grey(std::min(255, x * 255 / 219)); }));
    Result<PictureSource> source = PictureSource::load(file);
    ASSERT_TRUE(source);
    const GreyLevels& levels = source->levels(Framing::Fit);
    const auto blackWith = [&](int brightness, int contrast, std::optional<int> threshold) {
        Options o(Framing::Fit, threshold);
        o.brightness = brightness;
        o.contrast = contrast;
        return toneIcon(levels, o);
    };
    const struct {
        const char* label;
        QImage adjusted;
        QImage same;
    } cases[] = {
        {"brighter", blackWith(40, 0, 128), blackWith(0, 0, 88)},
        {"darker", blackWith(-40, 0, 128), blackWith(0, 0, 168)},
        // Twice the spread around 128: a threshold of 64 then falls where 96 did.
        {"more contrast", blackWith(0, 20, 64), blackWith(0, 0, 96)},
        {"less contrast", blackWith(0, -20, 100), blackWith(0, 0, 72)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rowsOf(c.adjusted), rowsOf(c.same)) << c.label;
    }
    EXPECT_NE(rowsOf(blackWith(40, 0, 128)), rowsOf(blackWith(0, 0, 128)));
    // Levels clear of both ends, so that brightness only moves them.
    Result<PictureSource> middle = PictureSource::load(
        save("middle.png", drawn({220, 220}, [](int x, int) { return grey(60 + x * 140 / 219); })));
    ASSERT_TRUE(middle);
    const GreyLevels& narrow = middle->levels(Framing::Fit);
    Options brighter;
    brighter.brightness = 40;
    EXPECT_EQ(automaticThreshold(narrow, brighter), automaticThreshold(narrow, Options()) + 40);
    EXPECT_EQ(rowsOf(toneIcon(narrow, brighter)), rowsOf(toneIcon(narrow, Options())))
        << "the automatic threshold follows the levels";
}

// The picture is turned and flipped before it is framed: a black quarter lands where the turn
// takes it, under Fit and As is, for pixels and for an SVG.
TEST_F(IconConversionTest, TurnsAndFlipsComeBeforeTheFraming) {
    const std::string png =
        save("quarter.png",
             drawn({44, 44}, [](int x, int y) { return grey(x < 22 && y < 22 ? 0 : 255); }));
    const std::string svg =
        write("quarter.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='44' height='44'>"
                             "<rect width='44' height='44' fill='white'/>"
                             "<rect width='22' height='22' fill='black'/></svg>");
    enum Corner { TopLeft, TopRight, BottomRight, BottomLeft };
    const struct {
        int turns;
        bool mirrored;
        Corner lands;
    } cases[] = {{0, false, TopLeft},    {1, false, TopRight},    {2, false, BottomRight},
                 {3, false, BottomLeft}, {-1, false, BottomLeft}, {0, true, TopRight},
                 {1, true, TopLeft},     {2, true, BottomLeft}};
    for (const std::string& file : {png, svg}) {
        Result<PictureSource> source = PictureSource::load(file);
        ASSERT_TRUE(source);
        for (const auto& c : cases) {
            SCOPED_TRACE(file + " turns " + std::to_string(c.turns) +
                         (c.mirrored ? " mirrored" : ""));
            Options o(Framing::Fit, 128);
            o.quarterTurns = c.turns;
            o.mirrored = c.mirrored;
            const int right = c.lands == TopRight || c.lands == BottomRight ? 11 : 0;
            const int down = c.lands == BottomLeft || c.lands == BottomRight ? 11 : 0;
            EXPECT_EQ(rowsOf(toneIcon(source->levels(o), o)), rowsOf(iconWhere([&](int x, int y) {
                          return x >= right && x < right + 11 && y >= down && y < down + 11;
                      })));
            o.framing = Framing::AsIs;
            EXPECT_EQ(blackCount(toneIcon(source->levels(o), o)), c.lands == TopLeft ? 484 : 0);
        }
    }
    // A wide picture turned a quarter stands tall: Fit leaves the sides, not the top, empty.
    Result<PictureSource> wide = PictureSource::load(
        save("wide.png", drawn({88, 44}, [](int x, int) { return grey(x < 44 ? 0 : 255); })));
    ASSERT_TRUE(wide);
    Options tall(Framing::Fit, 128);
    tall.quarterTurns = 1;
    EXPECT_EQ(rowsOf(toneIcon(wide->levels(tall), tall)),
              rowsOf(iconWhere([](int x, int y) { return x >= 5 && x < 16 && y < 11; })));
    EXPECT_EQ(wide->usedPart(tall), QRectF(0, 0, 1, 1));
}

// A reading and its inverse keep the same edges but for a level of the threshold: the near tie
// goes to the plainer reading, however the scores fall.
TEST(BestCandidate, ANearTieGoesToTheEarlierReading) {
    const auto gallery = [](std::vector<double> kept) {
        std::vector<Candidate> out;
        for (const double k : kept) {
            out.push_back({"", 0, Options(), QImage(), k});
        }
        return out;
    };
    const struct {
        std::vector<double> kept;
        std::size_t best;
    } cases[] = {{{0.40, 0.79, 0.41}, 1},
                 {{0.50, 0.30, 0.51}, 0},
                 {{0.50, 0.30, 0.54}, 2},
                 {{0.0, 0.0}, 0},
                 {{}, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(bestCandidate(gallery(c.kept)), c.best);
    }
}
