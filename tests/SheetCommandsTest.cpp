/*
 * Tests the command line's sheet and split commands end to end. A calculator file of icons is
 * drawn as a sheet picture, split into numbered bitmaps, and made into a calculator file again
 * with create, whose bitmaps must equal the ones it started from. The fixture adds helpers on top
 * of CliRunner's run, out, err, dir and at. Two parameterised suites cover pictures drawn by other
 * means, which split must still read, and refusals, which must leave the test folder as it was.
 */
#include "Cli.h"
#include "CliRunner.h"
#include "IconDatabase.h"
#include "IconFileReader.h"
#include "Payload.h"
#include "SheetIcons.h"
#include "TestFiles.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace sheeticons;

namespace {

class SheetCommandsTest : public CliRunner {
public:
    // A calculator file of these icons.
    QString database(const QString& name, const std::vector<PayloadRecord>& icons) {
        // The path is returned even when writing failed; the expectation records the failure.
        EXPECT_TRUE(writeIconsFile(at(name), icons));
        return at(name);
    }

    // The bitmaps of a calculator file, in order.
    std::vector<IconBitmap> bitmapsIn(const QString& path) {
        const Result<IconFile> file = IconFileReader::read(path);
        // On a failed read the test is marked failed and an empty list is returned, so the
        // comparison that follows fails as well.
        EXPECT_TRUE(file) << file.error();
        return file ? bitmapsOf(file->records) : std::vector<IconBitmap>{};
    }

    // DIR/1.bmp, DIR/2.bmp, ... as far as they go.
    QStringList numberedPictures(const QString& folder) {
        // Counts from 1, as split names its files, and stops at the first missing number.
        QStringList pictures;
        while (
            QFileInfo::exists(QStringLiteral("%1/%2.bmp").arg(folder).arg(pictures.size() + 1))) {
            pictures << QStringLiteral("%1/%2.bmp").arg(folder).arg(pictures.size() + 1);
        }
        return pictures;
    }
};

// Forty icons in the default 16 columns fill 3 rows (16 + 16 + 8). Passing the pictures to create
// in numbered order must give back the same bitmaps in the same order.
TEST_F(SheetCommandsTest, FortyIconsComeBackThroughSheetSplitAndCreateInOrder) {
    const std::vector<PayloadRecord> forty = icons(40);
    const QString file = database("forty.9xy", forty);
    ASSERT_EQ(run({"sheet", file, at("forty.png")}), 0) << err.toStdString();
    // A successful sheet prints nothing on either stream.
    EXPECT_EQ(out + err, QString());
    ASSERT_EQ(run({"split", at("forty.png"), at("icons")}), 0) << err.toStdString();
    EXPECT_EQ(out, "40 icons in 16 columns and 3 rows\n");
    const QStringList pictures = numberedPictures(at("icons"));
    ASSERT_EQ(pictures.size(), 40);
    // The ti92p model goes with the .9xy name; the parameterised test uses ti89 with .89y.
    ASSERT_EQ(run(QStringList{"create", "--model", "ti92p", "--output", at("back.9xy")} + pictures),
              0)
        << err.toStdString();
    EXPECT_EQ(bitmapsIn(at("back.9xy")), bitmapsOf(forty));
}

// A picture made elsewhere, split: what split says and the icons it writes.
struct SplitCase {
    // Names the test instance, through PrintTo and the name generator.
    const char* name;
    // Draws a sheet of the given icons at the given path and returns whether saving it worked.
    std::function<bool(const std::vector<PayloadRecord>&, const QString& sheet)> make;
    int icons;
    // The whole of split's expected standard output.
    const char* said;
};

// Lets googletest print a case by its name rather than as raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class SplitFinds : public SheetCommandsTest, public testing::WithParamInterface<SplitCase> {};

TEST_P(SplitFinds, TheIconsOfAPictureMadeElsewhere) {
    const SplitCase& c = GetParam();
    const std::vector<PayloadRecord> made = icons(c.icons, 11);
    ASSERT_TRUE(c.make(made, at("sheet.png")));
    ASSERT_EQ(run({"split", at("sheet.png"), at("icons")}), 0) << err.toStdString();
    EXPECT_EQ(out, QString::fromUtf8(c.said));
    const QStringList pictures = numberedPictures(at("icons"));
    ASSERT_EQ(pictures.size(), c.icons);
    ASSERT_EQ(run(QStringList{"create", "--model", "ti89", "--output", at("back.89y")} + pictures),
              0)
        << err.toStdString();
    EXPECT_EQ(bitmapsIn(at("back.89y")), bitmapsOf(made));
}

const SplitCase kSplitCases[] = {
    {"OddMarginsAndGuttersWithABlankTile",
     [](const auto& icons, const QString& sheet) {
         // Uneven margins and gutters in 7 columns; 7 columns by 3 rows hold up to 21 tiles, tile
         // 4 is left blank, and split counts the 20 icons and the one blank tile it skipped.
         return drawSheet(icons, drawn([](Drawn& d) {
                              d.left = 3;
                              d.top = 17;
                              d.right = 8;
                              d.bottom = 1;
                              d.gutterX = 7;
                              d.gutterY = 2;
                              d.columns = 7;
                              d.blanks = {4};
                          }),
                          21)
             .save(sheet);
     },
     20, "20 icons in 7 columns and 3 rows; 1 blank tile skipped\n"},
    {"ScaledSheet",
     [](const auto& icons, const QString& sheet) {
         // Every pixel drawn five times over, with 10-pixel gutters: 5 icons in 3 columns take 2
         // rows, and split reports the scale it found.
         return drawSheet(icons, drawn([](Drawn& d) {
                              d.scale = 5;
                              d.gutterX = 10;
                              d.gutterY = 10;
                              d.columns = 3;
                          }),
                          5)
             .save(sheet);
     },
     5, "5 icons in 3 columns and 2 rows at scale 5\n"},
    {"ColourSheetWithSmudges",
     [](const auto& icons, const QString& sheet) {
         // Dark red ink on pale blue paper instead of black on white.
         QImage picture = drawSheet(icons, drawn([](Drawn& d) {
                                        d.columns = 4;
                                        d.ink = QColor(120, 10, 10);
                                        d.paper = QColor(230, 245, 255);
                                    }),
                                    8);
         // A lone pixel of another colour in the corner of the margin, which split must not take
         // as part of the grid.
         picture.setPixelColor(1, 1, QColor(200, 210, 220));
         return picture.save(sheet);
     },
     8, "8 icons in 4 columns and 2 rows\n"},
};

// Each instance is named after its case, so failures name the picture.
INSTANTIATE_TEST_SUITE_P(Pictures, SplitFinds, testing::ValuesIn(kSplitCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A refusal: one line on standard error, exit 1 (2 for a wrong command line), and nothing
// written: neither the sheet nor the folder.
struct Refusal {
    const char* name;
    // Puts files in the folder before the run; null when the refusal needs none.
    std::function<void(SheetCommandsTest&)> prepare;
    QStringList arguments; // %1 stands for the test's folder
    // 1 for a refusal of the files, 2 for a wrong command line.
    int exitCode;
    const char* said; // the start of standard error, %1 the test's folder
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

class SheetCommandsRefuse : public SheetCommandsTest,
                            public testing::WithParamInterface<Refusal> {};

TEST_P(SheetCommandsRefuse, OnOneLineWritingNothing) {
    const Refusal& r = GetParam();
    if (r.prepare) {
        r.prepare(*this);
    }
    // The folder's contents before the run, compared after it to show that nothing was written.
    const QStringList before = QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    QStringList arguments;
    for (const QString& argument : r.arguments) {
        // Copied first, since QString::replace changes the string it is called on.
        arguments << QString(argument).replace("%1", dir.path());
    }
    EXPECT_EQ(run(arguments), r.exitCode);
    const QString said = QString::fromUtf8(r.said).replace("%1", dir.path());
    EXPECT_TRUE(err.startsWith(said)) << err.toStdString();
    // Only exit-1 refusals are held to one line; a wrong command line adds its "Try ... --help"
    // line.
    if (r.exitCode == 1) {
        EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    }
    EXPECT_EQ(out, QString());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
}

// The cases without a prepare step name files that do not exist, so the command line itself must
// be refused. Only the start of the message is checked for the missing picture. The last case
// traces the size limit: one column of 500 icons at scale 16 is 16 × (26 + 4) = 480 wide and 16 ×
// (500 × 26 + 4) = 208064 high.
const Refusal kRefusals[] = {
    {"SplitABlankPicture",
     [](SheetCommandsTest& t) {
         // A white picture with nothing drawn on it.
         ASSERT_TRUE(whiteWith({90, 90}, [](QPainter&) {}).save(t.dir.filePath("sheet.png")));
     },
     {"split", "%1/sheet.png", "%1/icons"},
     1,
     "ksicons: %1/sheet.png is blank: it holds no icons\n"},
    {"SplitIconsOf32By32",
     [](SheetCommandsTest& t) {
         ASSERT_TRUE(whiteWith({150, 80}, [](QPainter& p) {
                         for (int i = 0; i < 4; ++i) {
                             // Four solid 32 × 32 squares, every other one lower, which are too
                             // big for 22 × 22 tiles.
                             p.fillRect(3 + 36 * i, 3 + 40 * (i % 2), 32, 32, Qt::black);
                         }
                     }).save(t.dir.filePath("sheet.png")));
     },
     {"split", "%1/sheet.png", "%1/icons"},
     1,
     "ksicons: %1/sheet.png holds no grid of 22 x 22 icons: its drawings are up to 32 x 32 "
     "pixels\n"},
    {"SplitWhatIsNoPicture",
     [](SheetCommandsTest& t) { ASSERT_TRUE(testfiles::write(t.dir.filePath("sheet.png"), "no")); },
     {"split", "%1/sheet.png", "%1/icons"},
     1,
     "ksicons: %1/sheet.png is not a picture that can be read\n"},
    {"SplitAMissingPicture",
     nullptr,
     {"split", "%1/none.png", "%1/icons"},
     1,
     "ksicons: %1/none.png "},
    {"SplitWithoutAFolder",
     nullptr,
     {"split", "%1/none.png"},
     2,
     "ksicons split: DIR is missing\nTry 'ksicons split --help'.\n"},
    {"SheetOfAnEmptyDatabase",
     [](SheetCommandsTest& t) { t.database("db.9xy", {}); },
     {"sheet", "%1/db.9xy", "%1/sheet.png"},
     1,
     "ksicons: %1/db.9xy holds no icons: no sheet written\n"},
    {"SheetOverAnExistingPicture",
     [](SheetCommandsTest& t) {
         t.database("db.9xy", icons(2));
         // The database exists, but sheet.png is already there, and sheet does not replace it
         // without --force.
         ASSERT_TRUE(testfiles::write(t.dir.filePath("sheet.png"), "mine"));
     },
     {"sheet", "%1/db.9xy", "%1/sheet.png"},
     1,
     "ksicons: %1/sheet.png exists; --force replaces it\n"},
    {"SheetScaledTooFar",
     nullptr,
     {"sheet", "--scale", "17", "%1/db.9xy", "%1/s.png"},
     2,
     "ksicons sheet: --scale 17: N is 1 to 16\nTry 'ksicons sheet --help'.\n"},
    {"SheetWithoutColumns",
     nullptr,
     {"sheet", "--columns", "0", "%1/db.9xy", "%1/s.png"},
     2,
     "ksicons sheet: --columns 0: N is 1 to 32767\nTry 'ksicons sheet --help'.\n"},
    {"SheetInAFormatWithoutWriter",
     nullptr,
     {"sheet", "%1/db.9xy", "%1/s.gif"},
     2,
     "ksicons sheet: %1/s.gif: the picture's format comes from its extension: .png, .bmp or "
     ".pbm\n"},
    {"SheetTooLargeToReadBack",
     [](SheetCommandsTest& t) { t.database("db.9xy", icons(500)); },
     {"sheet", "--scale", "16", "--columns", "1", "%1/db.9xy", "%1/s.png"},
     1,
     "ksicons: cannot write %1/s.png: the sheet would be 480 x 208064 pixels, too large to read "
     "back\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SheetCommandsRefuse, testing::ValuesIn(kRefusals),
                         [](const auto& row) { return std::string(row.param.name); });

// The expected sizes are 26 pixels per tile plus 4. For 20 icons, 16 columns take 2 rows: 420 ×
// 56. With 5 columns there are 4 rows: 134 × 108. Scale 2 doubles both sides.
TEST_F(SheetCommandsTest, LabelsAndScaleMakeTheSheetTheirSize) {
    const QString file = database("db.9xy", icons(20));
    struct Case {
        QStringList options;
        QSize size;
    };
    const Case cases[] = {
        {{}, {16 * 26 + 4, 2 * 26 + 4}},
        {{"--columns", "5"}, {5 * 26 + 4, 4 * 26 + 4}},
        {{"--scale", "2", "--columns", "10"}, {2 * (10 * 26 + 4), 2 * (2 * 26 + 4)}},
        // ICON20's label is the widest: 6 glyphs of the pixel font.
        {{"--labels", "--columns", "10"}, {0, 2 * (26 + 2 + 7) + 4}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(run(QStringList{"sheet", "--force"} + c.options + QStringList{file, at("s.png")}),
                  0)
            << err.toStdString();
        const QImage sheet(at("s.png"));
        // A width of 0 marks the labelled case. Only its height is exact there: each row grows to
        // 26 + 2 + 7, giving 2 × 35 + 4 = 74. Its width need only exceed the unlabelled 264.
        if (c.size.width() > 0) {
            EXPECT_EQ(sheet.size(), c.size) << c.options.join(' ').toStdString();
        } else {
            EXPECT_GT(sheet.width(), 10 * 26 + 4);
            EXPECT_EQ(sheet.height(), c.size.height());
        }
    }
}

} // namespace
