// The one picture reader's rules, through each way the programs read a picture: the canvas
// (create, drops, the grid), the conversion (convert, the icon dialog) and the icon check
// (create's warning, the studio).
#include "PictureReader.h"
#include "HandMadeBmps.h"
#include "IconCodec.h"
#include "IconConversion.h"
#include "IconPictures.h"
#include "QImageIconCanvas.h"
#include "SelfContainedSvg.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <bit>
#include <chrono>
#include <future>

#include <gtest/gtest.h>

using namespace iconpictures;

namespace {

QByteArray encoded(const QImage& image, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

QByteArray svg(const QString& body, const char* size = "width='22' height='22'") {
    return (QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' "
                           "xmlns:xlink='http://www.w3.org/1999/xlink' ") +
            QLatin1String(size) + QLatin1Char('>') + body + QStringLiteral("</svg>"))
        .toUtf8();
}

class PictureReaderTest : public testing::Test {
protected:
    QTemporaryDir dir;

    QString at(const QString& name) const { return dir.filePath(name); }
    std::string path(const QString& name) const { return at(name).toStdString(); }

    std::string write(const QString& name, const QByteArray& bytes) {
        EXPECT_TRUE(testfiles::write(at(name), bytes));
        return path(name);
    }
};

// What each way of reading makes of a picture: the black pixels of its icon, or its failure.
struct Reading {
    int converted = -1; // black pixels of `convert`'s icon (a threshold of 128), -1 refused
    int drawn = -1;     // black pixels the canvas reads, -1 refused
    bool checked = false;
};

Reading readEveryWay(const std::string& file) {
    Reading reading;
    iconconversion::Options options;
    options.threshold = 128;
    if (const Result<QImage> icon = iconconversion::convertPictureFile(file, options)) {
        reading.converted = blackCount(*icon);
    }
    QImageIconCanvas canvas;
    if (const Result<IconBitmap> bitmap = encodeIcon(canvas, file)) {
        reading.drawn = 0;
        for (std::uint8_t byte : *bitmap) {
            reading.drawn += std::popcount(byte);
        }
    }
    reading.checked = iconconversion::isBlackAndWhiteIconFile(file).ok();
    return reading;
}

// Reads file every way; when that has not returned after a while, opens each FIFO for writing,
// which lets a read blocked on one go on, so that the test fails instead of hanging. Returns
// whether it returned on its own.
bool readsWithoutHelp(const std::string& file, const std::vector<std::string>& fifos,
                      Reading& reading) {
    auto done = std::async(std::launch::async, [&file] { return readEveryWay(file); });
    const bool alone = done.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    if (!alone) {
        for (const std::string& fifo : fifos) {
            if (const int fd = open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
                close(fd);
            }
        }
    }
    reading = done.get();
    return alone;
}

} // namespace

// An SVG is drawn from its own bytes: a file, a FIFO, itself or another SVG it names is never
// opened; an embedded raster picture is drawn, an embedded SVG is not.
TEST_F(PictureReaderTest, AnSvgIsDrawnFromItsOwnBytesOnly) {
    const QImage black = drawn({30, 30}, [](int, int) { return grey(0); });
    const QString blackPng = at("black.png");
    ASSERT_TRUE(black.save(blackPng));
    ASSERT_TRUE(black.save(at("secret.png")));
    ASSERT_EQ(mkfifo(path("pipe.png").c_str(), 0600), 0);
    // Names that read as a fragment, which Qt opens as files when an <image> names them.
    ASSERT_TRUE(black.save(at("#black.png"), "PNG"));
    ASSERT_EQ(mkfifo(path("#pipe").c_str(), 0600), 0);
    write("other.svg", svg("<rect id='box' width='22' height='22'/>"));
    const QString square = QStringLiteral("<rect width='5' height='5'/>");
    auto image = [](const QString& link, const char* attribute = "xlink:href") {
        return QStringLiteral("<image width='22' height='22' %1='%2'/>")
            .arg(QLatin1String(attribute), link);
    };
    const QString dataPng = QStringLiteral("data:image/png;base64,") +
                            QString::fromLatin1(encoded(black, "PNG").toBase64());
    const QString dataSvg = QStringLiteral("data:image/svg+xml;base64,") +
                            QString::fromLatin1(svg("<rect width='22' height='22'/>").toBase64());
    struct Case {
        const char* label;
        QString name;
        QString body;
        int black; // of the 484 pixels, every way
    };
    const std::vector<Case> cases = {
        {"absolutePng", "absolute.svg", image(blackPng), 0},
        // Qt looks a relative name up in the current folder, whatever folder the SVG is in.
        {"relativePng", "relative.svg", image("secret.png"), 0},
        {"plainHref", "plain.svg", image(blackPng, "href"), 0},
        {"fileUrl", "url.svg", image("file://" + blackPng), 0},
        {"fifo", "fifo.svg", image(at("pipe.png")), 0},
        {"itself", "self.svg", image(at("self.svg")) + square, 25},
        {"eachOther", "a.svg", image(at("b.svg")) + square, 25},
        {"anotherSvg", "svg.svg", image(at("other.svg")), 0},
        {"useOfAnotherFile", "use.svg",
         QStringLiteral("<use xlink:href='%1#box'/>").arg(at("other.svg")), 0},
        {"useInside", "inside.svg",
         QStringLiteral(
             "<defs><rect id='box' width='5' height='5'/></defs><use xlink:href='#box'/>"),
         25},
        {"cssImport", "css.svg",
         QStringLiteral("<style>@import url(%1); rect { fill: url(%2) }</style>")
                 .arg(at("other.css"), blackPng) +
             square,
         0},
        {"fragmentThatIsAFile", "hash.svg", image("#black.png") + square, 25},
        {"fragmentThatIsAFifo", "hashfifo.svg", image("#pipe") + square, 25},
        {"fragmentOfAnElementInAnImage", "hashid.svg",
         QStringLiteral("<rect id='box' width='5' height='5'/>") + image("#box"), 25},
        {"useOfAMissingFragment", "usemissing.svg",
         QStringLiteral("<use xlink:href='#black.png'/>") + square, 25},
        {"embeddedPng", "embedded.svg", image(dataPng), 484},
        {"embeddedSvg", "embeddedSvg.svg", image(dataSvg), 0},
    };
    write("b.svg", svg(image(at("a.svg"))));
    write("other.css", "rect { fill: black }");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    for (const Case& c : cases) {
        const std::string file = write(c.name, svg(c.body));
        Reading reading;
        EXPECT_TRUE(readsWithoutHelp(file, {path("pipe.png"), path("#pipe")}, reading)) << c.label;
        EXPECT_EQ(reading.converted, c.black) << c.label;
        EXPECT_EQ(reading.drawn, c.black) << c.label;
        EXPECT_TRUE(reading.checked) << c.label;
    }
    QDir::setCurrent(before);
}

// A compressed SVG is inflated up to a cap, before its text is held; a bomb is refused there.
TEST_F(PictureReaderTest, ACompressedSvgIsInflatedOnlyUpToItsCap) {
    const QByteArray square = svg("<rect width='22' height='22'/>");
    auto padded = [&](std::size_t size) {
        return square + QByteArray(static_cast<qsizetype>(size) - square.size(), ' ');
    };
    constexpr std::size_t kCap = selfcontainedsvg::kMaxInflatedSize;
    struct Case {
        const char* label;
        QByteArray bytes;
        int black;        // -1: refused
        FailureKind kind; // when refused
    };
    const std::vector<Case> cases = {
        {"small", gzipped(square), 484, {}},
        {"atTheCap", gzipped(padded(kCap)), 484, {}},
        {"pastTheCap", gzipped(padded(kCap + 1)), -1, FailureKind::TooLarge},
        // 3 MB that would inflate to 3 GB.
        {"bomb", gzipBomb(3000), -1, FailureKind::TooLarge},
        {"cutShort", gzipped(square).left(30), -1, FailureKind::NotAPicture},
    };
    for (const Case& c : cases) {
        // Known by its bytes, whatever its name says.
        for (const char* name : {"picture.svgz", "picture.png"}) {
            const std::string file = write(name, c.bytes);
            const Result<Picture> picture = PictureReader().read(file);
            ASSERT_EQ(picture.ok(), c.black >= 0) << c.label << " " << name;
            if (!picture) {
                EXPECT_EQ(picture.kind(), c.kind) << c.label;
                if (c.kind == FailureKind::TooLarge) {
                    EXPECT_EQ(picture.error(), "inflates to more than 8388608 bytes");
                }
            }
        }
        if (c.black >= 0) {
            EXPECT_EQ(readEveryWay(path("picture.png")).converted, c.black) << c.label;
        }
    }
}

// An SVG of more elements than an icon's drawing needs is refused before Qt's renderer spends
// seconds and gigabytes on it, compressed or not.
TEST_F(PictureReaderTest, AnSvgOfTooManyElementsIsRefused) {
    auto paths = [](int count, const char* path) {
        QByteArray body;
        for (int i = 0; i < count; ++i) {
            body += path;
        }
        return svg(QString::fromLatin1(body));
    };
    constexpr int kCap = selfcontainedsvg::kMaxElements;
    struct Case {
        const char* label;
        QByteArray bytes;
        bool read;
    };
    // The root <svg> is one of the elements.
    const std::vector<Case> cases = {
        {"atTheCap", paths(kCap - 1, "<path d='M1 1h1'/>"), true},
        {"pastTheCap", paths(kCap, "<path d='M1 1h1'/>"), false},
        {"pathBomb", gzipped(paths(460000, "<path d='M1 1h1'/>")), false},
        {"emptyPaths", gzipped(paths(1000000, "<path/>")), false},
    };
    for (const Case& c : cases) {
        const std::string file = write("many.svg", c.bytes);
        const Result<Picture> picture = PictureReader().read(file);
        ASSERT_EQ(picture.ok(), c.read) << c.label;
        if (!c.read) {
            EXPECT_EQ(picture.kind(), FailureKind::TooLarge) << c.label;
            EXPECT_EQ(picture.error(), "has more than 20000 elements") << c.label;
        }
    }
}

// Truncation is decided by walking the marker segments to the end-of-image marker: what follows
// that marker (a phone's video, another picture) is not read, and a JPEG cut anywhere before it
// is no picture.
TEST_F(PictureReaderTest, AJpegIsWholeWhenItsSegmentsReachTheEndMarker) {
    const QImage photo =
        drawn({64, 48}, [](int x, int y) { return qRgb(x * 4, y * 5, (x * y) % 256); });
    const QByteArray baseline = encoded(photo, "JPEG");
    const QByteArray progressive = encoded(photo, "JPEG", true);
    ASSERT_NE(baseline, progressive);
    // Where the first scan's data starts: a cut inside the header segments.
    const qsizetype firstScan = baseline.indexOf(QByteArray::fromHex("ffda"));
    ASSERT_GT(firstScan, 0);
    const QByteArray video = QByteArray::fromHex("000000186674797069736f6dffda0008ffd9ffda");
    struct Case {
        const char* label;
        QByteArray bytes;
        bool whole;
    };
    const std::vector<Case> cases = {
        {"baseline", baseline, true},
        {"progressive", progressive, true},
        {"videoAfterTheEnd", baseline + video, true},
        {"anotherJpegAfterTheEnd", baseline + progressive.left(progressive.size() / 2), true},
        {"garbageAfterTheEnd", progressive + QByteArray(100, '\xff') + "\xff\xda", true},
        {"cutInTheScan", baseline.left(baseline.size() * 2 / 3), false},
        {"cutBeforeTheEndMarker", baseline.chopped(2), false},
        {"cutInTheHeaders", baseline.left(firstScan + 3), false},
        {"progressiveCutBetweenScans", progressive.left(progressive.lastIndexOf("\xff\xda")),
         false},
        {"startOnly", QByteArray::fromHex("ffd8"), false},
    };
    for (const Case& c : cases) {
        const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(c.bytes.constData()),
                                     static_cast<std::size_t>(c.bytes.size()));
        EXPECT_EQ(isTruncatedJpeg(bytes), !c.whole) << c.label;
        const std::string file = write(QStringLiteral("%1.jpg").arg(c.label), c.bytes);
        const Result<QImage> icon = iconconversion::convertPictureFile(file, {});
        EXPECT_EQ(icon.ok(), c.whole) << c.label << ": " << icon.error();
        if (!c.whole) {
            EXPECT_EQ(icon.kind(), FailureKind::NotAPicture) << c.label;
        }
    }
}

// A BMP is read only when the file holds its header, masks, palette and pixel data whole, whatever
// its header or compression: the image library fills what the file lacks from whatever memory
// held, so that the icon changed from one run to the next. Whole ones of every kind are read, and
// read alike every way.
TEST_F(PictureReaderTest, ABmpIsReadOnlyWhenTheFileHoldsItWhole) {
    using namespace handmadebmps;
    using bmplayout::kCoreHeaderSize;
    const auto isBlack = [](int x, int y) { return (x * 3 + y * 5) % 7 < 3; };
    int patternBlack = 0;
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 22; ++x) {
            patternBlack += isBlack(x, y) ? 1 : 0;
        }
    }
    // The pattern's pixels as palette indices (black first, white last) or stored colours.
    const auto index = [&](std::uint32_t white) {
        return [=](int x, int y) { return isBlack(x, y) ? 0u : white; };
    };
    const auto layout = [&](std::uint32_t infoSize, std::uint16_t bits) {
        Layout l;
        l.infoSize = infoSize;
        l.bits = bits;
        const int entrySize = infoSize == kCoreHeaderSize ? 3 : 4;
        if (bits <= 8) {
            l.palette = greys(1 << bits, entrySize);
            l.pixels = rows(22, 22, bits, index((1u << bits) - 1));
        } else {
            l.pixels = rows(22, 22, bits, index(0xFFFFFFFFu >> (32 - bits)));
        }
        return l;
    };
    const auto bitFields = [&](std::uint32_t infoSize, std::uint16_t bits) {
        Layout l = layout(infoSize, bits);
        l.compression = bmplayout::kBitFields;
        QByteArray masks;
        if (bits == 16) { // 5-6-5
            put32(masks, 0xF800);
            put32(masks, 0x07E0);
            put32(masks, 0x001F);
        } else {
            put32(masks, 0xFF0000);
            put32(masks, 0x00FF00);
            put32(masks, 0x0000FF);
        }
        l.masks = masks;
        return l;
    };
    const auto rle = [&](bool fourBits, bool absolute) {
        Layout l = layout(bmplayout::kInfoHeaderSize, fourBits ? 4 : 8);
        l.compression = fourBits ? bmplayout::kRle4 : bmplayout::kRle8;
        l.pixels = runs(22, 22, fourBits, absolute, index(fourBits ? 15 : 255));
        return l;
    };
    const auto with = [](Layout l, const std::function<void(Layout&)>& change) {
        change(l);
        return bmp(l);
    };
    Layout topDown = layout(bmplayout::kInfoHeaderSize, 24);
    topDown.height = -22;
    topDown.pixels = rows(22, 22, 24, [&](int x, int y) { return isBlack(x, 21 - y) ? 0u : ~0u; });
    // A first row of 21 pixels, or of 23, or a jump over pixels.
    const QByteArray rle8 = bmp(rle(false, false));
    const qsizetype rle8RunsAt = rle8.size() - rle(false, false).pixels.size();
    // The runs with those of the first row (up to its end of line) replaced.
    const auto firstRunsReplaced = [&](const QByteArray& firstRow) {
        Layout l = rle(false, false);
        qsizetype at = 0;
        while (l.pixels[at] != 0 || l.pixels[at + 1] != bmplayout::kEndOfLine) {
            at += 2; // count and value: runs of one value only here
        }
        l.pixels = firstRow + l.pixels.mid(at + 2);
        return bmp(l);
    };
    struct Case {
        std::string label;
        QByteArray bytes;
        bool whole;
    };
    std::vector<Case> cases = {
        // The image library's three fills from memory.
        {"coreHeaderCutShort", coreHeaderCutShort(), false},
        {"paletteShorterThanItsBits", paletteShorterThanItsBits(), false},
        {"runsThatSetNoPixel", runsThatSetNoPixel(), false},
        {"core1", bmp(layout(kCoreHeaderSize, 1)), true},
        {"core8", bmp(layout(kCoreHeaderSize, 8)), true},
        {"core24", bmp(layout(kCoreHeaderSize, 24)), true},
        {"info1", bmp(layout(40, 1)), true},
        {"info4", bmp(layout(40, 4)), true},
        {"info8", bmp(layout(40, 8)), true},
        {"info24", bmp(layout(40, 24)), true},
        {"info24TopDown", bmp(topDown), true},
        {"info32", bmp(layout(40, 32)), true},
        {"os2v2_8", bmp(layout(64, 8)), true},
        {"v4_24", bmp(layout(108, 24)), true},
        {"v5_8", bmp(layout(124, 8)), true},
        {"bitFields16", bmp(bitFields(40, 16)), true},
        {"bitFields32InTheV4Header", bmp(bitFields(108, 32)), true},
        {"rle8", rle8, true},
        {"rle8Absolute", bmp(rle(false, true)), true},
        {"rle4", bmp(rle(true, false)), true},
        {"rle4Absolute", bmp(rle(true, true)), true},
        {"rle8EndingWithAnEndOfLine", rle8.chopped(2), true},
        // Cut off, or pointing out of the file.
        {"bitFieldsMasksCut", bmp(bitFields(40, 16)).left(14 + 40 + 6), false},
        {"bitFieldsMasksMissing", with(bitFields(40, 16), [](Layout& l) { l.pixelsAt = 14 + 40; }),
         false},
        {"pixelsInsideTheHeader", with(layout(40, 24), [](Layout& l) { l.pixelsAt = 30; }), false},
        {"pixelsOutOfTheFile", with(layout(40, 24), [](Layout& l) { l.pixelsAt = 1u << 31; }),
         false},
        {"rle8CutInARow", rle8.left(rle8RunsAt + 7), false},
        {"rle8WithoutItsEndMarker", rle8.chopped(4), false},
        {"rle8CutInAnAbsoluteRun", bmp(rle(false, true)).chopped(20), false},
        {"rle4CutInARow", bmp(rle(true, false)).chopped(9), false},
        {"rle8RowEndedEarly", firstRunsReplaced(QByteArray::fromHex("15ff0000")), false},
        {"rle8RunPastItsRow", firstRunsReplaced(QByteArray::fromHex("17ff0000")), false},
        {"rle8Delta", firstRunsReplaced(QByteArray::fromHex("0bff0002050006ff0000")), false},
        {"rle8EndOfBitmapEarly",
         firstRunsReplaced(QByteArray::fromHex("16ff0000") + QByteArray::fromHex("0001")), false},
        {"rleWithoutPixels", with(rle(false, false), [](Layout& l) { l.pixels.clear(); }), false},
        // The image library reads these sizes as the 12-byte header: another picture.
        {"header16", bmp(layout(16, 24)), false},
        {"header52", bmp(layout(52, 24)), false},
        {"header56", bmp(layout(56, 24)), false},
    };
    for (const std::uint32_t infoSize : {12u, 40u, 64u, 108u, 124u}) {
        const QByteArray file = bmp(layout(infoSize, 8));
        const qsizetype paletteAt = 14 + infoSize;
        const std::string size = std::to_string(infoSize);
        for (const auto& [where, bytes] : std::vector<std::pair<std::string, QByteArray>>{
                 {"InTheFileHeader", file.left(10)},
                 {"InTheInfoHeader", file.left(paletteAt - 1)},
                 {"InThePalette", file.left(paletteAt + 5)},
                 {"AfterThePalette", file.left(paletteAt + 256 * (infoSize == 12 ? 3 : 4))},
                 {"InThePixels", file.chopped(1)},
             }) {
            cases.push_back({"header" + size + "Cut" + where, bytes, false});
        }
    }
    for (const Case& c : cases) {
        const std::string file = write(QString::fromStdString(c.label) + ".bmp", c.bytes);
        const Reading reading = readEveryWay(file);
        const int black = c.whole ? patternBlack : -1;
        EXPECT_EQ(reading.converted, black) << c.label;
        EXPECT_EQ(reading.drawn, black) << c.label;
        EXPECT_EQ(reading.checked, c.whole) << c.label;
        const Result<QImage> icon = iconconversion::convertPictureFile(file, {});
        if (!c.whole) {
            EXPECT_EQ(icon.error(), "is not a picture that can be read") << c.label;
            EXPECT_EQ(icon.kind(), FailureKind::NotAPicture) << c.label;
        }
    }
    // Nor is one drawn when an SVG holds it.
    for (const QByteArray& cut :
         {coreHeaderCutShort(), paletteShorterThanItsBits(), runsThatSetNoPixel()}) {
        const std::string file = write(
            "embedded.svg", svg("<image width='22' height='22' xlink:href='data:image/bmp;base64," +
                                QString::fromLatin1(cut.toBase64()) + "'/>"));
        const Reading reading = readEveryWay(file);
        EXPECT_EQ(reading.converted, 0);
        EXPECT_EQ(reading.drawn, 0);
    }
}

// One set of failure kinds, whichever way a picture is read.
TEST_F(PictureReaderTest, EveryWayOfReadingFailsWithTheSameKind) {
    QByteArray huge = encoded(drawn({8, 8}, [](int, int) { return grey(0); }), "PNG");
    huge.replace(16, 8, QByteArray::fromHex("0000c0000000c000")); // 49152 x 49152
    const quint32 crc =
        static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(huge.constData() + 12), 17));
    for (int i = 0; i < 4; ++i) {
        huge[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    }
    ASSERT_EQ(mkfifo(path("pipe.png").c_str(), 0600), 0);
    const std::string large = write("large.png", "");
    ASSERT_EQ(truncate(large.c_str(), PictureReader::kMaxFileSize + 1), 0);
    struct Case {
        const char* label;
        std::string file;
        FailureKind kind;
    };
    const std::vector<Case> cases = {
        {"missing", path("missing.png"), FailureKind::Unreadable},
        {"fifo", path("pipe.png"), FailureKind::NotARegularFile},
        {"folder", dir.path().toStdString(), FailureKind::NotARegularFile},
        {"largeFile", large, FailureKind::TooLarge},
        {"bomb", write("bomb.svgz", gzipBomb(20)), FailureKind::TooLarge},
        {"tooManyPixels", write("huge.png", huge), FailureKind::TooManyPixels},
        {"text", write("notes.png", "no pixels here"), FailureKind::NotAPicture},
        {"brokenSvg", write("broken.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect"),
         FailureKind::NotAPicture},
    };
    for (const Case& c : cases) {
        const Result<QImage> converted = iconconversion::convertPictureFile(c.file, {});
        EXPECT_EQ(converted.kind(), c.kind) << c.label << ": " << converted.error();
        QImageIconCanvas canvas;
        EXPECT_EQ(canvas.drawPictureFile(c.file).kind(), c.kind) << c.label;
        const Result<bool> isIcon = iconconversion::isBlackAndWhiteIconFile(c.file);
        if (c.kind == FailureKind::TooManyPixels) { // too large for an icon: no need to decode
            EXPECT_FALSE(isIcon.value()) << c.label;
        } else {
            EXPECT_EQ(isIcon.kind(), c.kind) << c.label;
        }
    }
}
