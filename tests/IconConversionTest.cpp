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
    const std::vector<std::pair<Dither, std::optional<int>>> tones = {
        {Dither::None, std::nullopt},
        {Dither::None, 255},
        {Dither::FloydSteinberg, 255},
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
