/*
 * Checks that SheetGrid finds the icons of a sheet in reading order, with its columns, rows, scale
 * and skipped blank tiles, whether the sheet comes from IconSheet::draw or from drawSheet with
 * margins, gutters, scale and colours set by hand. Pictures with no grid of 22 x 22 icons must be
 * refused with an exact message, and reading goes through the picture reader with its failure
 * kinds. IconSheet's own layout is checked by size and by pixel, with labels, and a sheet too
 * large to read back is refused.
 */
#include "IconSheet.h"
#include "SheetGrid.h"
#include "SheetIcons.h"
#include "TestFiles.h"

#include <QPainter>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace sheeticons;

namespace {

// A failed draw is reported without stopping the test, and the empty picture returned then makes
// the test's own find fail too.
QImage sheetOf(const std::vector<PayloadRecord>& icons, IconSheet::Layout layout) {
    const Result<QImage> sheet = IconSheet::draw(icons, layout);
    EXPECT_TRUE(sheet) << sheet.error();
    return sheet ? *sheet : QImage();
}

// draw turns the records into a picture; columns, rows, scale and blanksSkipped are what find must
// report for it.
struct GridCase {
    const char* name;
    int icons;
    std::function<QImage(const std::vector<PayloadRecord>&)> draw;
    int columns;
    int rows;
    int scale;
    int blanksSkipped;
    // Only icons drawn in their middle, whose white borders leave the grid free to shift.
    bool narrowOnly = false;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

class SheetGridFinds : public testing::TestWithParam<GridCase> {};

TEST_P(SheetGridFinds, TheIconsInReadingOrderAndTheGrid) {
    const GridCase& c = GetParam();
    // For narrowOnly, three times as many icons are made and icon 3i+2 kept: with 3 icons,
    // made[0..2] become the former 2, 5 and 8. Writing index i never overwrites a source still to
    // be read, since 3j+2 > i for every j >= i.
    std::vector<PayloadRecord> made = icons(c.narrowOnly ? 3 * c.icons : c.icons);
    if (c.narrowOnly) {
        for (int i = 0; i < c.icons; ++i) {
            made[static_cast<std::size_t>(i)] = made[static_cast<std::size_t>(3 * i + 2)];
        }
        made.resize(static_cast<std::size_t>(c.icons));
    }
    // Icons are compared with the source bitmaps in reading order, left to right then top to
    // bottom.
    const Result<SheetGrid::Found> found = SheetGrid::find(c.draw(made));
    ASSERT_TRUE(found) << found.error();
    EXPECT_EQ(found->icons, bitmapsOf(made));
    EXPECT_EQ(found->columns, c.columns);
    EXPECT_EQ(found->rows, c.rows);
    EXPECT_EQ(found->scale, c.scale);
    EXPECT_EQ(found->blanksSkipped, c.blanksSkipped);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetGridFinds,
    testing::Values(
        GridCase{"OwnSheetOf40", 40, [](const auto& i) { return sheetOf(i, {}); }, 16, 3, 1, 0},
        GridCase{"OwnSheetScaled3In7Columns", 40,
                 [](const auto& i) {
                     // Scale 3 and 7 columns: 40 icons need ceil(40 / 7) = 6 rows, the last one
                     // holding 5.
                     return sheetOf(i, {3, 7, false});
                 },
                 7, 6, 3, 0},
        GridCase{"OwnSheetOfOneIcon", 1, [](const auto& i) { return sheetOf(i, {}); }, 1, 1, 1, 0},
        GridCase{"OwnSheetOfNarrowIconsOnly", 3,
                 [](const auto& i) {
                     // Two columns for three icons leave the second row with one icon and an empty
                     // tile.
                     return sheetOf(i, {1, 2, false});
                 },
                 2, 2, 1, 0, true},
        GridCase{"OddMarginsAndGuttersWithABlankTile", 20,
                 [](const auto& i) {
                     // Tile 9 is left blank, so 20 icons and one blank fill 7 x 3 tiles, and the
                     // blank is reported as skipped rather than read as an icon.
                     return drawSheet(i, drawn([](Drawn& d) {
                                          d.left = 9;
                                          d.top = 2;
                                          d.right = 13;
                                          d.bottom = 6;
                                          d.gutterX = 5;
                                          d.gutterY = 1;
                                          d.columns = 7;
                                          d.blanks = {9};
                                      }),
                                      21);
                 },
                 7, 3, 1, 1},
        GridCase{"NoGuttersAtAll", 8,
                 [](const auto& i) {
                     // With no margins or gutters the icons touch, so the grid cannot be found
                     // from white gaps between tiles.
                     return drawSheet(i, drawn([](Drawn& d) {
                                          d.left = 0;
                                          d.top = 0;
                                          d.right = 0;
                                          d.bottom = 0;
                                          d.gutterX = 0;
                                          d.gutterY = 0;
                                          d.columns = 4;
                                      }),
                                      8);
                 },
                 4, 2, 1, 0},
        GridCase{"ScaledByHandWithWideGutters", 6,
                 [](const auto& i) {
                     // Uneven margins and gutters at scale 4 must still give each 4 x 4 block back
                     // as one pixel.
                     return drawSheet(i, drawn([](Drawn& d) {
                                          d.left = 11;
                                          d.top = 30;
                                          d.right = 3;
                                          d.bottom = 0;
                                          d.gutterX = 17;
                                          d.gutterY = 9;
                                          d.columns = 3;
                                          d.scale = 4;
                                      }),
                                      6);
                 },
                 3, 2, 4, 0},
        GridCase{"ColourInkOnColourPaper", 12,
                 [](const auto& i) {
                     // Neither colour is black or white; only their contrast tells ink from paper.
                     return drawSheet(i, drawn([](Drawn& d) {
                                          d.gutterX = 6;
                                          d.gutterY = 3;
                                          d.columns = 5;
                                          d.ink = QColor(20, 30, 120);
                                          d.paper = QColor(250, 240, 200);
                                      }),
                                      12);
                 },
                 5, 3, 1, 0},
        GridCase{"OneByteGreyPicture", 7,
                 [](const auto& i) {
                     // Although 9 is passed for 7 icons, find must still report 3 rows and no
                     // blank skipped.
                     return drawSheet(i, drawn([](Drawn& d) {
                                          d.columns = 3;
                                          d.ink = QColor(60, 60, 60);
                                          d.paper = QColor(200, 200, 200);
                                      }),
                                      9)
                         .convertToFormat(QImage::Format_Grayscale8);
                 },
                 3, 3, 1, 0},
        GridCase{"GreyInkOnTransparentPaper", 5,
                 [](const auto& i) {
                     // Paper that is fully transparent, with grey ink, must read as white.
                     return drawSheet(i, drawn([](Drawn& d) {
                                          d.columns = 5;
                                          d.ink = QColor(90, 90, 90);
                                          d.paper = QColor(0, 0, 0, 0);
                                      }),
                                      5);
                 },
                 5, 1, 1, 0}),
    [](const testing::TestParamInfo<GridCase>& p) { return std::string(p.param.name); });

TEST(SheetGrid, ReadsAColourSheetWithSmoothedEdgesByItsThreshold) {
    // Light grey smudges in the gutters and dark grey ink edges: Otsu's split keeps the first
    // white and the second black.
    const std::vector<PayloadRecord> made = icons(4);
    QImage sheet = drawSheet(made, drawn([](Drawn& d) {
                                 d.columns = 4;
                                 d.ink = QColor(0, 0, 90);
                             }),
                             4);
    // Both pixels are set after drawing, as light colours that must not turn into ink.
    sheet.setPixelColor(2, 2, QColor(225, 225, 225));
    sheet.setPixelColor(27, 10, QColor(215, 220, 230));
    // The icons must match exactly, so neither smudge nor the dark blue ink may be read wrongly.
    const Result<SheetGrid::Found> found = SheetGrid::find(sheet);
    ASSERT_TRUE(found) << found.error();
    EXPECT_EQ(found->icons, bitmapsOf(made));
}

TEST(SheetGrid, ReadsAPureBlackAndWhiteSheetPixelForPixel) {
    // One black pixel in a sea of white: any threshold between the two keeps it.
    std::vector<PayloadRecord> one(1);
    // The icon's bottom-right pixel only, so the one ink pixel sits at the corner of its tile.
    setBlack(one[0].bitmap, 21, 21);
    const Result<SheetGrid::Found> found =
        SheetGrid::find(drawSheet(one, drawn([](Drawn& d) { d.columns = 1; }), 1));
    ASSERT_TRUE(found) << found.error();
    ASSERT_EQ(found->icons.size(), 1U);
    EXPECT_EQ(found->icons[0], one[0].bitmap);
}

// error is the whole message find must give.
struct Refusal {
    const char* name;
    std::function<QImage()> draw;
    const char* error;
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

class SheetGridRefuses : public testing::TestWithParam<Refusal> {};

// The message is compared in full, so its wording is part of what is checked.
TEST_P(SheetGridRefuses, APictureWithoutAGridOf22By22Icons) {
    const Result<SheetGrid::Found> found = SheetGrid::find(GetParam().draw());
    ASSERT_FALSE(found);
    EXPECT_EQ(found.error(), GetParam().error);
}

// The message gives the largest drawing's size: filled 32 x 32 squares give 32 x 32, and a 50 x 40
// ellipse drawn with a one-pixel outline covers 51 x 41 pixels. A picture smaller than one icon
// gets the message without a size.
INSTANTIATE_TEST_SUITE_P(
    Pictures, SheetGridRefuses,
    testing::Values(
        Refusal{"Blank",
                [] {
                    return whiteWith({100, 60}, [](QPainter&) {});
                },
                "is blank: it holds no icons"},
        Refusal{"IconsOf32By32",
                [] {
                    return whiteWith({110, 40}, [](QPainter& p) {
                        for (int i = 0; i < 3; ++i) {
                            p.fillRect(2 + 36 * i, 4, 32, 32, Qt::black);
                        }
                    });
                },
                "holds no grid of 22 x 22 icons: its drawings are up to 32 x 32 pixels"},
        Refusal{"APhotographLikeBlot",
                [] {
                    return whiteWith({80, 80}, [](QPainter& p) {
                        p.setBrush(Qt::black);
                        p.drawEllipse(10, 12, 50, 40);
                    });
                },
                "holds no grid of 22 x 22 icons: its drawings are up to 51 x 41 pixels"},
        Refusal{"SmallerThanAnIcon",
                [] {
                    return whiteWith({20, 20}, [](QPainter& p) { p.drawLine(2, 2, 10, 10); });
                },
                "holds no grid of 22 x 22 icons"}),
    [](const testing::TestParamInfo<Refusal>& p) { return std::string(p.param.name); });

// Bytes that are no picture, under a .png name, fail as NotAPicture; a saved sheet of three icons
// reads back as those icons.
TEST(SheetGrid, ReadsThroughThePictureReaderAndItsErrors) {
    QTemporaryDir dir;
    const QString notAPicture = dir.filePath("sheet.png");
    ASSERT_TRUE(testfiles::write(notAPicture, "not a picture at all"));
    const Result<SheetGrid::Found> refused = SheetGrid::read(notAPicture.toStdString());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.kind(), FailureKind::NotAPicture);

    const QString sheet = dir.filePath("good.png");
    ASSERT_TRUE(sheetOf(icons(3), {}).save(sheet));
    const Result<SheetGrid::Found> found = SheetGrid::read(sheet.toStdString());
    ASSERT_TRUE(found) << found.error();
    EXPECT_EQ(found->icons, bitmapsOf(icons(3)));
}

// Counts take their singular form at 1; the blank clause appears only when blanks were skipped,
// and the scale clause only at scale 2 here, not for the first Found, whose scale is left as
// constructed.
TEST(SheetGrid, SaysWhatItFoundOnOneLine) {
    SheetGrid::Found found;
    found.icons.resize(20);
    found.columns = 7;
    found.rows = 3;
    found.blanksSkipped = 1;
    EXPECT_EQ(SheetGrid::summary(found), "20 icons in 7 columns and 3 rows; 1 blank tile skipped");
    found.icons.resize(1);
    found.columns = 1;
    found.rows = 1;
    found.blanksSkipped = 0;
    found.scale = 2;
    EXPECT_EQ(SheetGrid::summary(found), "1 icon in 1 column and 1 row at scale 2");
}

// Layout {scale, columns, labels}: a 4-pixel border and a 4-pixel gutter after each icon give
// 26-pixel cells, so 5 icons in 2 columns are 2 * 26 + 4 by 3 * 26 + 4. At scale 3 everything
// grows, gutters included: one row of 5 is 3 * (5 * 26 + 4) = 402 wide.
TEST(IconSheet, LaysOutIconsWithGuttersThatGrowWithTheScale) {
    const std::vector<PayloadRecord> five = icons(5);
    EXPECT_EQ(IconSheet::sizeOf(five, {1, 2, false}), QSize(2 * 26 + 4, 3 * 26 + 4));
    EXPECT_EQ(IconSheet::sizeOf(five, {3, 16, false}), QSize(3 * (5 * 26 + 4), 3 * 30));
    // Icon 2 sits in the second cell, at 4 + 26 = 30 unscaled across and 4 down, so at scale 2 its
    // first pixel covers (60, 8) to (61, 9).
    const QImage sheet = sheetOf(five, {2, 16, false});
    // Icon 2's top-left pixel, as a 2 x 2 block past one icon and two gutters.
    const bool black = isBlack(five[1].bitmap, 0, 0);
    // Both opposite corners of the 2 x 2 block must carry the bitmap's pixel.
    for (const QPoint at : {QPoint(60, 8), QPoint(61, 9)}) {
        EXPECT_EQ(sheet.pixelColor(at) == Qt::black, black);
    }
}

TEST(IconSheet, WritesEachNameBelowItsIconWithLabels) {
    std::vector<PayloadRecord> named = icons(2);
    // An eight-character name, widest of those allowed, so the cell must widen to fit it.
    named[0].name = "WIDELABE";
    const QSize bare = IconSheet::sizeOf(named, {});
    const QSize labelled = IconSheet::sizeOf(named, {1, 16, true});
    // The cells widen to the widest name and grow by the gap and a line of the pixel font.
    EXPECT_GT(labelled.width(), bare.width());
    EXPECT_EQ(labelled.height(), bare.height() + IconSheet::kLabelGap + 7);
    const QImage sheet = sheetOf(named, {1, 16, true});
    bool inked = false;
    for (int x = 0; x < sheet.width(); ++x) {
        // Starts below the one row of icons and the label gap, where any black pixel belongs to a
        // label.
        for (int y = 4 + 22 + IconSheet::kLabelGap; y < sheet.height(); ++y) {
            inked = inked || sheet.pixelColor(x, y) == Qt::black;
        }
    }
    EXPECT_TRUE(inked);
}

TEST(IconSheet, RefusesASheetTooLargeToReadBack) {
    // 32767 icons in one column at scale 16 make a sheet (4 + 32767 * 26) * 16 = 13,631,136 pixels
    // high, which must be refused before anything is drawn.
    const Result<QImage> sheet = IconSheet::draw(icons(32767, 3), {16, 1, false});
    ASSERT_FALSE(sheet);
    EXPECT_EQ(sheet.kind(), FailureKind::TooManyPixels);
    EXPECT_NE(sheet.error().find("too large to read back"), std::string::npos) << sheet.error();
}

} // namespace
