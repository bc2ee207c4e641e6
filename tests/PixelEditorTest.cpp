// The pixel editor through its real widgets, offscreen: every tool with the mouse and the keys,
// zoom, hover and grid, the selection floating until it is dropped, the text tool, and the
// question before a drawing with changes is closed.
#include "PixelEditor.h"
#include "FakeDialogs.h"
#include "IconMagnifier.h"
#include "PixelFont.h"
#include "QtUserDialogs.h"
#include "StudioPictures.h"
#include "Translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

using Answer = UserDialogs::IconMaking::Answer;
using Closing = UserDialogs::ClosingDrawing;
using Cells = std::vector<QPoint>;
using studiopictures::Black;
using studiopictures::blackOf;
using studiopictures::blank;
using studiopictures::iconOf;

// Gathers the cells PixelFont sets for text placed at (x, y) and drops any outside the 22 x 22
// icon, so an expectation for text near the right or bottom edge holds only cells a drawing of
// that size can have.
Black textAt(const char32_t* text, int x, int y) {
    Black out;
    PixelFont::forEachPixel(text, x, y, [&](int px, int py) {
        if (px >= 0 && px < 22 && py >= 0 && py < 22) {
            out.emplace(px, py);
        }
    });
    return out;
}

// Fixture for the editor tests: one PixelEditor with fake dialogs, shown and exposed before each
// test and destroyed after it, with helpers that turn cells into canvas positions and send the
// events a user would.
class PixelEditing : public testing::Test {
public:
    // Declared before editor, so it is built first and destroyed last: the editor is given its
    // address and may still use it up to its own destruction.
    FakeDialogs dialogs;
    // Held by pointer so TearDown can destroy the editor before it checks that no window is left.
    std::unique_ptr<PixelEditor> editor = std::make_unique<PixelEditor>(nullptr, &dialogs);

    void SetUp() override {
        editor->show(); // laid out, as the user sees it
        // The tests rely on the settled layout: the fitted zoom, at() and grab() all depend on it.
        // An ASSERT in SetUp stops the test before any of its steps run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    }
    void TearDown() override {
        // The editor goes first, taking its child widgets with it; any top-level widget left
        // afterwards, shown or hidden, was left behind by the code under test.
        editor.reset();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "a window outlived the test";
    }

    // Finds an editor widget by object name, so tests reach controls as named rather than by their
    // place in the layout.
    template <typename T = QWidget> T* child(const char* name) {
        return studiopictures::childOf<T>(*editor, name);
    }
    // The canvas, which receives every mouse and key event the tests send.
    QWidget* grid() { return child("pixelGrid"); }
    // The centre of a cell on the canvas at the zoom of the moment.
    QPoint at(QPoint cell) {
        // The centre rather than the corner, so rounding cannot land in a neighbouring cell: at
        // zoom 12, cell (3, 7) becomes (3 * 12 + 6, 7 * 12 + 6) = (42, 90), inside its pixels
        // 36..47 by 84..95.
        const int side = editor->zoom();
        return cell * side + QPoint(side / 2, side / 2);
    }
    void mouse(QEvent::Type type, QPoint cell, Qt::MouseButton button, Qt::MouseButtons held) {
        // Built by hand and sent straight to the grid, so a move can carry the buttons still held,
        // as the canvas sees them during a drag.
        QMouseEvent event(type, at(cell), grid()->mapToGlobal(at(cell)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(grid(), &event);
    }
    // A press on the first cell, a move with the button held to each later cell, and a release on
    // the last. {{0, 0}, {3, 0}} presses at (0, 0), moves to (3, 0) and releases there; a single
    // cell gives a press and a release with no move.
    void stroke(Qt::MouseButton button, const Cells& cells) {
        QTest::mousePress(grid(), button, {}, at(cells.front()));
        for (std::size_t i = 1; i < cells.size(); ++i) {
            mouse(QEvent::MouseMove, cells[i], Qt::NoButton, button);
        }
        QTest::mouseRelease(grid(), button, {}, at(cells.back()));
    }
    // A move with no button held, as the pointer passes over the canvas without drawing.
    void hover(QPoint cell) { mouse(QEvent::MouseMove, cell, Qt::NoButton, Qt::NoButton); }
    // Clicks a tool or action button by object name, as a user choosing it would.
    void press(const char* button) { child<QAbstractButton>(button)->click(); }
    // Keys go to the grid, so a test that types must first give it focus with focusGrid().
    void key(int k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(grid(), static_cast<Qt::Key>(k), mods);
    }
    // The drawing's black cells, compared as a whole, so any extra or missing cell fails.
    Black black() { return blackOf(editor->drawing()); }
    // What the canvas shows, at its own resolution.
    QImage canvasShown() { return grid()->grab().toImage(); }
    // Reads a cell's centre pixel, away from the grid line painted along its last column.
    QRgb shownAt(QPoint cell) { return canvasShown().pixel(at(cell)); }
    void focusGrid() {
        // The window is made active and waited for before the grid takes focus. The last check
        // makes a focus failure show here instead of as keys that went nowhere.
        QApplication::setActiveWindow(editor.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        grid()->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), grid());
    }
};

// One stroke with one tool: the drawing it starts from, the button, the cells pressed, moved
// through and released on, and the black cells expected after it.
struct StrokeCase {
    const char* label;
    const char* tool;
    Black start;
    Qt::MouseButton button;
    Cells cells;
    Black black;
};

} // namespace

// For each tool, a stroke from a known drawing must give exactly the expected cells as a single
// undo step; undo must go back to the start, and redo back to the result.
TEST_F(PixelEditing, EachToolDrawsWithTheMouseAndIsOneUndoStep) {
    // A solid 3 x 3 block at the top-left for the white ellipse to cut into: that ellipse is the
    // plus sign through (1, 1), so only the four corners stay black.
    const Black square = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}, {2, 2}, {0, 2}, {1, 2}};
    // A jump of several cells in one move still draws the cells between. For line and ellipse only
    // the release cell is the far corner, so the detours to (5, 9) and (9, 9) leave no mark.
    // Filled shapes take their corners in either order, as (3, 3) to (2, 2) shows.
    const std::vector<StrokeCase> cases = {
        {"pencil, no gaps",
         "pencilTool",
         {},
         Qt::LeftButton,
         {{0, 0}, {3, 0}},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"pencil, right is white",
         "pencilTool",
         {{1, 1}, {2, 1}},
         Qt::RightButton,
         {{1, 1}},
         {{2, 1}}},
        {"eraser, left is white",
         "eraserTool",
         {{1, 1}, {2, 1}, {3, 1}},
         Qt::LeftButton,
         {{1, 1}, {2, 1}},
         {{3, 1}}},
        {"eraser, right is white too",
         "eraserTool",
         {{1, 1}, {2, 1}, {3, 1}},
         Qt::RightButton,
         {{3, 1}, {2, 1}},
         {{1, 1}}},
        {"line",
         "lineTool",
         {},
         Qt::LeftButton,
         {{0, 0}, {5, 9}, {2, 2}},
         {{0, 0}, {1, 1}, {2, 2}}},
        {"rectangle",
         "rectangleTool",
         {},
         Qt::LeftButton,
         {{2, 2}, {4, 4}},
         {{2, 2}, {3, 2}, {4, 2}, {2, 3}, {4, 3}, {2, 4}, {3, 4}, {4, 4}}},
        {"filled rectangle",
         "filledRectangleTool",
         {},
         Qt::LeftButton,
         {{3, 3}, {2, 2}},
         {{2, 2}, {3, 2}, {2, 3}, {3, 3}}},
        {"ellipse, only the last corner counts",
         "ellipseTool",
         {},
         Qt::LeftButton,
         {{0, 0}, {9, 9}, {4, 4}},
         {{1, 0},
          {2, 0},
          {3, 0},
          {0, 1},
          {4, 1},
          {0, 2},
          {4, 2},
          {0, 3},
          {4, 3},
          {1, 4},
          {2, 4},
          {3, 4}}},
        {"filled ellipse, from any corner",
         "filledEllipseTool",
         {},
         Qt::LeftButton,
         {{4, 4}, {2, 2}},
         {{3, 2}, {2, 3}, {3, 3}, {4, 3}, {3, 4}}},
        {"filled ellipse in white",
         "filledEllipseTool",
         square,
         Qt::RightButton,
         {{0, 0}, {2, 2}},
         {{0, 0}, {2, 0}, {0, 2}, {2, 2}}},
        {"fill stops at black",
         "fillTool",
         {{1, 0}, {0, 1}, {1, 1}},
         Qt::LeftButton,
         {{0, 0}},
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"fill white into black",
         "fillTool",
         {{5, 5}, {6, 5}, {8, 8}},
         Qt::RightButton,
         {{5, 5}},
         {{8, 8}}},
    };
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case expects exactly one undo step, which relies on setDrawing leaving the undo
        // stack empty.
        editor->setDrawing(iconOf(c.start));
        press(c.tool);
        stroke(c.button, c.cells);
        EXPECT_EQ(black(), c.black);
        EXPECT_EQ(editor->undoStack().count(), 1);
        press("undoButton");
        EXPECT_EQ(black(), c.start);
        press("redoButton");
        EXPECT_EQ(black(), c.black);
    }
}

// Draws an ellipse in boxes 1, 4, ... 22 cells wide and 1, 3, ... 21 high. Each must stay in its
// box, look the same turned half a turn, and reach every column and row of the box.
TEST_F(PixelEditing, EllipsesAreSymmetricAndTouchEverySideOfTheirBox) {
    press("ellipseTool");
    for (int w = 1; w <= 22; w += 3) {
        for (int h = 1; h <= 22; h += 2) {
            SCOPED_TRACE(testing::Message() << w << " x " << h);
            editor->setDrawing(blank());
            // The corners are (0, 0) and (w - 1, h - 1), so the box is exactly w cells wide and h
            // high.
            stroke(Qt::LeftButton, {{0, 0}, {w - 1, h - 1}});
            const Black drawn = black();
            Black mirrored;
            for (auto [x, y] : drawn) {
                EXPECT_TRUE(x < w && y < h) << "outside its box";
                // Half a turn about the box centre: in a 4 x 3 box, (0, 1) goes to (3, 1) and (1,
                // 0) to (2, 2).
                mirrored.emplace(w - 1 - x, h - 1 - y);
            }
            EXPECT_EQ(mirrored, drawn);
            std::set<int> columns, rows;
            for (auto [x, y] : drawn) {
                columns.insert(x);
                rows.insert(y);
            }
            // Every x was checked to be below w, so w distinct columns means each column of the
            // box holds a black cell.
            EXPECT_EQ(columns.size(), static_cast<std::size_t>(w)) << "a gap across";
            EXPECT_EQ(rows.size(), static_cast<std::size_t>(h)) << "a gap down";
        }
    }
}

// Each whole-picture action on a two-cell drawing, with undo and redo by Ctrl+Z and Ctrl+Y sent to
// the window; then invert and a repeated clear, to count the steps they make.
TEST_F(PixelEditing, WholePictureActionsAndTheirUndo) {
    const struct {
        const char* button;
        Black black;
    } cases[] = {
        {"flipHorizontalButton", {{20, 0}, {21, 1}}},
        {"flipVerticalButton", {{0, 20}, {1, 21}}},
        {"rotateButton", {{20, 0}, {21, 1}}}, // clockwise
        {"clearButton", {}},
    };
    // A horizontal flip sends (x, y) to (21 - x, y), giving (21, 1) and (20, 0). Clockwise
    // rotation sends (x, y) to (21 - y, x), which gives those same two cells.
    const Black start = {{0, 1}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        editor->setDrawing(iconOf(start));
        press(c.button);
        EXPECT_EQ(black(), c.black);
        QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(black(), start);
        QTest::keyClick(editor.get(), Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(black(), c.black);
    }
    editor->setDrawing(iconOf(start));
    press("invertButton");
    // Invert turns the 482 white cells black and the two black ones white; one of them is checked
    // by its colour.
    EXPECT_EQ(black().size(), 22u * 22u - 2);
    EXPECT_EQ(editor->drawing().pixel(0, 1), qRgb(255, 255, 255));
    EXPECT_FALSE(editor->undoStack().canRedo());
    press("clearButton");
    press("clearButton"); // nothing more to clear: no step
    // Invert and the first clear are two steps; clearing an already blank drawing adds none.
    EXPECT_EQ(editor->undoStack().count(), 2);
}

// Plain arrows move only the cursor, and it stops at the edges. Shift with an arrow moves every
// pixel one cell, wrapping round the edge, as one undo step per shift.
TEST_F(PixelEditing, ArrowsMoveTheCursorShiftArrowsShiftThePicture) {
    focusGrid();
    editor->setDrawing(iconOf({{0, 0}, {21, 5}}));
    key(Qt::Key_Right);
    EXPECT_EQ(editor->cursorCell(), QPoint(1, 0));
    EXPECT_EQ(black(), (Black{{0, 0}, {21, 5}})) << "the picture stays";
    // Shifted right, (0, 0) goes to (1, 0) and (21, 5) wraps to (0, 5). Shifting up then sends (1,
    // 0) to (1, 21) and (0, 5) to (0, 4).
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(black(), (Black{{1, 0}, {0, 5}})) << "round the edge";
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(black(), (Black{{0, 4}, {1, 21}}));
    key(Qt::Key_Left, Qt::ShiftModifier);
    // Left and down move the pixels back rather than undoing, so the start returns with four steps
    // on the stack.
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(black(), (Black{{0, 0}, {21, 5}}));
    EXPECT_EQ(editor->undoStack().count(), 4) << "one step a shift";
    EXPECT_EQ(editor->cursorCell(), QPoint(1, 0));
    // Thirty steps up and left from (1, 0) go far past the edge, yet the cursor ends at (0, 0).
    for (int i = 0; i < 30; ++i) {
        key(Qt::Key_Up);
        key(Qt::Key_Left);
    }
    EXPECT_EQ(editor->cursorCell(), QPoint(0, 0)) << "the cursor stops at the edge";
    EXPECT_EQ(child<QLabel>("editorStatus")->text(), "Pixel 0, 0");
}

// Space and Delete draw at the cursor, shape tools take Space at each end, and Escape cancels a
// shape under way without closing the editor. Each tool is reached by Alt and its own letter.
TEST_F(PixelEditing, TheKeyboardDrawsWithEveryTool) {
    focusGrid();
    editor->setDrawing(blank());

    // Space draws black at the cursor, Delete white; a line takes a second press.
    key(Qt::Key_Right);
    // The cursor is at (1, 0) after the Right above.
    key(Qt::Key_Space);
    EXPECT_EQ(black(), (Black{{1, 0}}));
    key(Qt::Key_Delete);
    EXPECT_EQ(black(), Black{});
    QTest::keyClick(grid(), Qt::Key_L, Qt::AltModifier);
    // The tool changes through an Alt shortcut, so the test waits for it, then puts the focus back
    // on the grid before drawing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->tool() == PixelEditor::Tool::Line; }));
    grid()->setFocus();
    // Space at (1, 0) starts the line; two steps down and right put the cursor at (3, 2), where
    // the second Space ends it with (2, 1) between.
    key(Qt::Key_Space);
    for (int i = 0; i < 2; ++i) {
        key(Qt::Key_Down);
        key(Qt::Key_Right);
    }
    key(Qt::Key_Space);
    EXPECT_EQ(black(), (Black{{1, 0}, {2, 1}, {3, 2}}));
    EXPECT_EQ(editor->cursorCell(), QPoint(3, 2));

    // An ellipse the same way; Escape takes back a stroke under way and closes nothing.
    QTest::keyClick(grid(), Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->tool() == PixelEditor::Tool::Ellipse; }));
    grid()->setFocus();
    key(Qt::Key_Space);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    // Escape drops the ellipse started at (3, 2): no cell changes, the editor stays open and no
    // closing question is asked.
    key(Qt::Key_Escape);
    EXPECT_EQ(black(), (Black{{1, 0}, {2, 1}, {3, 2}}));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(dialogs.closingQuestions, 0);
    // The cursor is still at (5, 2). The ellipse to (7, 4) fills its 3 x 3 box as (6, 2), (5, 3),
    // (7, 3) and (6, 4).
    key(Qt::Key_Space);
    for (int i = 0; i < 2; ++i) {
        key(Qt::Key_Right);
        key(Qt::Key_Down);
    }
    key(Qt::Key_Space);
    EXPECT_EQ(black(), (Black{{1, 0}, {2, 1}, {6, 2}, {5, 3}, {7, 3}, {6, 4}, {3, 2}}));

    // Each tool and action has its own mnemonic.
    const std::pair<Qt::Key, PixelEditor::Tool> tools[] = {
        {Qt::Key_P, PixelEditor::Tool::Pencil},
        {Qt::Key_S, PixelEditor::Tool::Eraser},
        {Qt::Key_R, PixelEditor::Tool::Rectangle},
        {Qt::Key_T, PixelEditor::Tool::FilledRectangle},
        {Qt::Key_K, PixelEditor::Tool::FilledEllipse},
        {Qt::Key_F, PixelEditor::Tool::Fill},
        {Qt::Key_N, PixelEditor::Tool::Selection},
        {Qt::Key_X, PixelEditor::Tool::Text},
    };
    for (const auto& [k, tool] : tools) {
        // Sent to the editor window rather than the grid; the wait allows for the tool changing
        // after the key is handled.
        QTest::keyClick(editor.get(), k, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&, t = tool] { return editor->tool() == t; })) << k;
    }
}

// Fit mode sizes the cells to the viewport. A zoom key, the box or the wheel leaves fit mode, the
// box shows the zoom, and Ctrl+0 returns to fit, which then follows the window's size.
TEST_F(PixelEditing, ZoomFollowsTheKeysTheWheelTheBoxAndTheWindow) {
    auto* area = child<QScrollArea>("canvasArea");
    auto* zoomBox = child<QSpinBox>("zoomBox");
    auto* fit = child<QPushButton>("fitButton");
    const QSize room = area->maximumViewportSize();
    EXPECT_TRUE(editor->isFitting());
    EXPECT_TRUE(fit->isChecked());
    // The smaller side holds all 22 cells by integer division: a viewport of 500 by 400 would give
    // 400 / 22 = 18 pixels a cell.
    EXPECT_EQ(editor->zoom(), std::min(room.width(), room.height()) / 22) << "fits the window";
    EXPECT_EQ(grid()->size(), QSize(22, 22) * editor->zoom());
    EXPECT_EQ(zoomBox->value(), editor->zoom());

    const int fitted = editor->zoom();
    QTest::keyClick(editor.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GT(editor->zoom(), fitted);
    EXPECT_FALSE(editor->isFitting());
    EXPECT_FALSE(fit->isChecked());
    EXPECT_EQ(zoomBox->value(), editor->zoom());
    const int larger = editor->zoom();
    QTest::keyClick(editor.get(), Qt::Key_Equal, Qt::ControlModifier); // + without Shift
    EXPECT_GT(editor->zoom(), larger);
    QTest::keyClick(editor.get(), Qt::Key_Minus, Qt::ControlModifier);
    // One step in and one out return to the same zoom.
    EXPECT_EQ(editor->zoom(), larger);
    // Thirty steps out reach the zoom box's minimum and stop there.
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(editor.get(), Qt::Key_Minus, Qt::ControlModifier);
    }
    EXPECT_EQ(editor->zoom(), zoomBox->minimum());
    // Setting the box changes the zoom and the canvas size with it: 22 cells of 11 pixels are 242
    // wide.
    zoomBox->setValue(11);
    EXPECT_EQ(editor->zoom(), 11);
    EXPECT_EQ(grid()->width(), 22 * 11);

    // The wheel zooms about the mouse: the cell under it stays under it.
    editor->setZoom(16);
    const QPoint cell(15, 12);
    // Where the cell centre sits in the viewport before zooming, so that afterwards the test can
    // ask which cell is under that same point.
    const QPoint inViewport = grid()->mapTo(area->viewport(), at(cell));
    // One notch up, a delta of 120, takes zoom 16 to 20.
    QWheelEvent up(at(cell), grid()->mapToGlobal(at(cell)), {}, QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid(), &up);
    EXPECT_EQ(editor->zoom(), 20);
    // The unchanged viewport point, mapped back into the larger canvas and divided by the new
    // zoom, must give (15, 12) again: the view scrolled to keep that cell under the mouse.
    const QPoint under = grid()->mapFrom(area->viewport(), inViewport);
    EXPECT_EQ(QPoint(under.x() / editor->zoom(), under.y() / editor->zoom()), cell);
    for (int notch = 0; notch < 4; ++notch) { // a touchpad's small steps add up to one
        QWheelEvent down(at(cell), grid()->mapToGlobal(at(cell)), {}, QPoint(0, -30), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid(), &down);
    }
    // Four deltas of -30 add up to -120, one notch down, so zoom 20 returns to 16.
    EXPECT_EQ(editor->zoom(), 16);

    // Drawing follows the zoom.
    stroke(Qt::LeftButton, {{21, 21}});
    EXPECT_EQ(black(), (Black{{21, 21}}));

    // Fit again, and the canvas grows with the window.
    QTest::keyClick(editor.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_TRUE(editor->isFitting());
    EXPECT_TRUE(fit->isChecked());
    const int before = editor->zoom();
    // 220 more pixels each way is room for up to 10 more pixels a cell. The wait lets the layout
    // follow the resize through the event loop.
    editor->resize(editor->size() + QSize(220, 220));
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->zoom() > before; }));
    EXPECT_EQ(editor->zoom(),
              std::min(area->maximumViewportSize().width(), area->maximumViewportSize().height()) /
                  22);
    fit->click();
    EXPECT_FALSE(editor->isFitting()) << "the button lets go too";
}

// Hovering highlights one cell and names it in a label; leaving clears both; the grid checkbox
// hides and shows the grid line.
TEST_F(PixelEditing, TheCellUnderTheMouseIsHighlightedAndNamedAndTheGridCanGo) {
    editor->setZoom(12);
    auto* coordinates = child<QLabel>("cellCoordinates");
    const QRgb screen = IconMagnifier::kScreenColour;
    EXPECT_EQ(coordinates->text(), "");
    // The drawing starts blank, so a cell shows the screen colour until it is hovered.
    EXPECT_EQ(shownAt({3, 7}), screen);
    hover({3, 7});
    EXPECT_EQ(coordinates->text(), "Pixel 3, 7");
    EXPECT_NE(shownAt({3, 7}), screen) << "highlighted";
    EXPECT_EQ(shownAt({4, 7}), screen);
    hover({21, 0});
    EXPECT_EQ(coordinates->text(), "Pixel 21, 0");
    // Moving to another cell takes the old highlight away rather than adding a second.
    EXPECT_EQ(shownAt({3, 7}), screen);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(grid(), &leave);
    EXPECT_EQ(coordinates->text(), "");
    EXPECT_EQ(shownAt({21, 0}), screen);
    // The label is already wide enough for its longest text, so it need not grow as the mouse
    // moves.
    EXPECT_LE(coordinates->fontMetrics().horizontalAdvance("Pixel 21, 21"), coordinates->width());

    // The grid runs along the last column of each cell; hidden, the cells meet.
    const QPoint onGrid(12 * 5 - 1, 12 * 5 + 6);
    EXPECT_EQ(canvasShown().pixel(onGrid), IconMagnifier::kGridColour);
    child<QCheckBox>("gridBox")->click();
    EXPECT_EQ(canvasShown().pixel(onGrid), screen);
    child<QCheckBox>("gridBox")->click();
    EXPECT_EQ(canvasShown().pixel(onGrid), IconMagnifier::kGridColour);
}

// The actual-size preview follows the drawing, even a stroke still under way, and stays visible at
// zoom 64 because it sits outside the scroll area and within the editor.
TEST_F(PixelEditing, TheActualSizePreviewShowsTheStrokeAsItGoesAndStaysInView) {
    auto preview = [&] {
        const QImage shown = child<QLabel>("calculatorPreview")->pixmap().toImage();
        // The 22 x 22 picture is centred in the pixmap with the same margin on both axes: a pixmap
        // 30 wide gives a margin of 4.
        const int margin = (shown.width() - 22) / 2;
        return shown.copy(margin, margin, 22, 22).convertToFormat(QImage::Format_RGB32);
    };
    editor->setDrawing(iconOf({{0, 0}}));
    EXPECT_EQ(preview(), IconMagnifier::onScreen(editor->drawing()));
    press("rectangleTool");
    QTest::mousePress(grid(), Qt::LeftButton, {}, at({2, 2}));
    mouse(QEvent::MouseMove, {5, 4}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(preview().pixel(5, 4), IconMagnifier::kInkColour) << "while the button is down";
    // The drawing holds the stroke under way too, since the preview still equals the drawing's own
    // on-screen picture.
    EXPECT_EQ(preview(), IconMagnifier::onScreen(editor->drawing()));
    QTest::mouseRelease(grid(), Qt::LeftButton, {}, at({5, 4}));

    // However far the canvas zooms, the preview stays where it is, outside the scrolled area.
    auto* area = child<QScrollArea>("canvasArea");
    EXPECT_FALSE(area->isAncestorOf(child("calculatorPreview")));
    editor->setZoom(64);
    EXPECT_TRUE(child("calculatorPreview")->isVisible());
    // The label's geometry, moved into editor coordinates, must lie wholly inside the window, not
    // merely be marked visible.
    EXPECT_TRUE(editor->rect().contains(
        child("calculatorPreview")
            ->geometry()
            .translated(
                child("calculatorPreview")->parentWidget()->mapTo(editor.get(), QPoint()))));
}

// Marking changes nothing. Dragging from inside moves the pixels and leaves white behind, one undo
// step per move. Floating pixels cover what lies under them without erasing it. Enter, a new
// selection or another tool drops them.
TEST_F(PixelEditing, ASelectionFloatsOverThePictureUntilItIsDropped) {
    const Black start = {{2, 2}, {3, 3}, {20, 10}};
    editor->setDrawing(iconOf(start));
    press("selectionTool");
    // The rectangle runs from press cell to release cell inclusive: (1, 1) to (4, 4) is 4 x 4,
    // whatever the detour through (3, 2).
    stroke(Qt::LeftButton, {{1, 1}, {3, 2}, {4, 4}});
    EXPECT_EQ(editor->selection(), QRect(1, 1, 4, 4));
    EXPECT_EQ(editor->undoStack().count(), 0) << "marking changes no pixel";
    EXPECT_EQ(black(), start);

    // Dragged from inside, the pixels move and the place they left is white.
    stroke(Qt::LeftButton, {{2, 2}, {10, 6}, {12, 7}});
    // The drag from (2, 2) to (12, 7) is an offset of (10, 5). The selection moves from (1, 1) to
    // (11, 6); (2, 2) goes to (12, 7) and (3, 3) to (13, 8).
    EXPECT_EQ(black(), (Black{{12, 7}, {13, 8}, {20, 10}}));
    EXPECT_EQ(editor->selection(), QRect(11, 6, 4, 4));
    EXPECT_EQ(editor->undoStack().count(), 1);
    // Over another pixel it hides it; moved on, the pixel is there again.
    stroke(Qt::LeftButton, {{12, 7}, {19, 8}});
    // The move by (7, 1) puts the selection over (18, 7) to (21, 10), covering (20, 10) with a
    // white floating cell, so the drawing reports it white.
    EXPECT_FALSE(black().count({20, 10}));
    stroke(Qt::LeftButton, {{19, 8}, {15, 14}});
    // After the move by (-4, 6), (20, 10) shows black again, so covering never wrote into the
    // picture beneath.
    EXPECT_EQ(black(), (Black{{15, 14}, {16, 15}, {20, 10}}));
    EXPECT_EQ(editor->undoStack().count(), 3) << "one step a move";
    // Two undos take back only the last two moves, leaving the first.
    press("undoButton");
    press("undoButton");
    EXPECT_EQ(black(), (Black{{12, 7}, {13, 8}, {20, 10}}));
    press("redoButton");
    press("redoButton");

    // The right button draws nothing with this tool.
    stroke(Qt::RightButton, {{15, 14}});
    EXPECT_EQ(black(), (Black{{15, 14}, {16, 15}, {20, 10}}));

    // Enter drops it where it is.
    focusGrid();
    // Enter on the grid drops the pixels where they float and empties the selection.
    key(Qt::Key_Return);
    EXPECT_TRUE(editor->selection().isEmpty());
    EXPECT_TRUE(editor->isVisible()) << "Enter dropped the selection, not the dialog";
    EXPECT_EQ(black(), (Black{{15, 14}, {16, 15}, {20, 10}}));
    // A new selection anywhere else lifts from the picture as it is now.
    stroke(Qt::LeftButton, {{14, 13}, {17, 16}});
    // The new selection (14, 13) to (17, 16) holds (15, 14) and (16, 15). Dragging by (-1, 0)
    // moves them to (14, 14) and (15, 15), so the dropped pixels were part of the picture it lifts
    // from.
    stroke(Qt::LeftButton, {{15, 14}, {14, 14}});
    EXPECT_EQ(black(), (Black{{14, 14}, {15, 15}, {20, 10}}));
    // Ctrl+arrows move it a cell; another tool drops it.
    key(Qt::Key_Down, Qt::ControlModifier);
    // Ctrl+Down moves the floating pixels one cell down.
    EXPECT_EQ(black(), (Black{{14, 15}, {15, 16}, {20, 10}}));
    press("pencilTool");
    // Choosing the pencil leaves the pixels where they were.
    EXPECT_TRUE(editor->selection().isEmpty());
    EXPECT_EQ(black(), (Black{{14, 15}, {15, 16}, {20, 10}}));
}

// Each clipboard key or button acts on a 4 x 4 selection at (1, 1) and is checked for the cells,
// selection, clipboard picture and undo steps it leaves. Then a cut is pasted back, moved and
// dropped, and Ctrl+A selects all.
TEST_F(PixelEditing, CutCopyPasteAndDeleteActOnTheSelection) {
    focusGrid();
    const Black start = {{2, 2}, {3, 3}, {9, 9}};
    struct Case {
        const char* label;
        std::function<void()> act;
        Black black;     // after the action
        QSize clipboard; // the picture left on the clipboard; empty when untouched
        QRect selection; // after the action
    };
    const std::vector<Case> cases = {
        {"Ctrl+C copies the selected cells",
         [&] { QTest::keyClick(editor.get(), Qt::Key_C, Qt::ControlModifier); }, start, QSize(4, 4),
         QRect(1, 1, 4, 4)},
        {"Ctrl+X cuts them",
         [&] { QTest::keyClick(editor.get(), Qt::Key_X, Qt::ControlModifier); },
         {{9, 9}},
         QSize(4, 4),
         QRect()},
        {"Delete leaves white", [&] { key(Qt::Key_Delete); }, {{9, 9}}, QSize(0, 0), QRect()},
        {"the Copy button copies the selection", [&] { press("copyButton"); }, start, QSize(4, 4),
         QRect(1, 1, 4, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Cleared first, so a case that leaves the clipboard alone shows a null image of size 0 x
        // 0.
        QApplication::clipboard()->clear();
        editor->setDrawing(iconOf(start));
        press("selectionTool");
        stroke(Qt::LeftButton, {{1, 1}, {4, 4}});
        grid()->setFocus();
        c.act();
        EXPECT_EQ(black(), c.black);
        EXPECT_EQ(editor->selection(), c.selection);
        const QImage copied = QApplication::clipboard()->image();
        EXPECT_EQ(copied.size(), c.clipboard);
        if (!copied.isNull()) {
            // The selection starts at (1, 1), so the black (2, 2) and (3, 3) sit at (1, 1) and (2,
            // 2) in the copied picture.
            EXPECT_EQ(blackOf(copied), (Black{{1, 1}, {2, 2}}));
        }
        // Only cases that change a cell add a step: copying adds none.
        EXPECT_EQ(editor->undoStack().count(), c.black == start ? 0 : 1);
    }

    // What was cut pastes as floating pixels at the top-left, selected, to be moved and dropped.
    editor->setDrawing(iconOf(start));
    // The selection tool is still chosen from the loop's last case, so this stroke marks (1, 1) to
    // (4, 4).
    stroke(Qt::LeftButton, {{1, 1}, {4, 4}});
    QTest::keyClick(editor.get(), Qt::Key_X, Qt::ControlModifier);
    press("pencilTool");
    // Pasting switches to the selection tool and floats the cut 4 x 4 at (0, 0), so its cells land
    // on (1, 1) and (2, 2).
    QTest::keyClick(editor.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->tool(), PixelEditor::Tool::Selection);
    EXPECT_EQ(editor->selection(), QRect(0, 0, 4, 4));
    EXPECT_EQ(black(), (Black{{1, 1}, {2, 2}, {9, 9}}));
    // Dragging by (7, 7) moves the pasted cells to (8, 8) and (9, 9), the second on top of the
    // black already there.
    stroke(Qt::LeftButton, {{0, 0}, {7, 7}});
    EXPECT_EQ(black(), (Black{{8, 8}, {9, 9}}));
    key(Qt::Key_Escape); // drops it, closes nothing
    EXPECT_TRUE(editor->selection().isEmpty());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(dialogs.closingQuestions, 0);
    EXPECT_EQ(editor->undoStack().count(), 3) << "cut, paste, move";

    // Ctrl+A selects the whole picture.
    QTest::keyClick(editor.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor->selection(), QRect(0, 0, 22, 22));
    key(Qt::Key_Delete);
    EXPECT_EQ(black(), Black{});
}

// The right-button menu appears only with the selection tool and lists each enabled action with
// the shortcut its key has. Its Cut works, then is disabled when nothing is selected.
TEST_F(PixelEditing, TheSelectionToolsMenuOffersWhatTheKeysDo) {
    editor->setDrawing(iconOf({{2, 2}}));
    auto* menu = editor->findChild<QMenu*>("selectionMenu");
    ASSERT_NE(menu, nullptr);
    auto request = [&](QPoint cell) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at(cell), grid()->mapToGlobal(at(cell)));
        QApplication::sendEvent(grid(), &event);
    };
    request({2, 2});
    EXPECT_FALSE(menu->isVisible()) << "the right button draws with the pencil";
    press("selectionTool");
    stroke(Qt::LeftButton, {{1, 1}, {3, 3}});
    request({2, 2});
    // Waited for, so the test does not rest on the menu being shown before sendEvent returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    QStringList enabled;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->isEnabled()) {
            // Ampersands are removed so captions compare as read.
            enabled << action->text().remove('&') + " " + action->shortcut().toString();
        }
    }
    EXPECT_EQ(enabled, (QStringList{"Cut Ctrl+X", "Copy Ctrl+C", "Paste Ctrl+V", "Delete Del",
                                    "Select all Ctrl+A"}));
    // The first action, Cut, whitens (2, 2) and puts the 3 x 3 selection on the clipboard, where
    // that cell sits at (1, 1).
    menu->actions().front()->trigger();
    menu->hide();
    EXPECT_EQ(black(), Black{});
    EXPECT_EQ(blackOf(QApplication::clipboard()->image()), (Black{{1, 1}}));
    request({2, 2});
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    EXPECT_FALSE(menu->actions().front()->isEnabled()) << "nothing selected to cut";
    menu->hide();
}

// Characters appear in the pixel font as typed. They become one undo step only when the text is
// finished, by Enter, OK, a press elsewhere or another action. Escape, and Ctrl+Z while typing,
// take it back.
TEST_F(PixelEditing, TheTextToolTypesInThePixelFont) {
    focusGrid();
    editor->setDrawing(blank());
    press("textTool");
    grid()->setFocus();
    stroke(Qt::LeftButton, {{2, 3}});
    QTest::keyClicks(grid(), "Hi 7");
    // A character the font lacks must be skipped without ending the text.
    QKeyEvent euro(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u20ac"));
    QApplication::sendEvent(grid(), &euro);
    QTest::keyClicks(grid(), "!");
    EXPECT_EQ(black(), textAt(U"HI 7!", 2, 3)) << "small letters as capitals, no euro sign";
    EXPECT_EQ(editor->undoStack().count(), 0) << "still typing";
    // Backspace removes the "!"; the arrows then move the whole text one cell right and down, from
    // (2, 3) to (3, 4).
    key(Qt::Key_Backspace);
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    EXPECT_EQ(black(), textAt(U"HI 7", 3, 4)) << "the arrows move the text";
    key(Qt::Key_Return);
    EXPECT_EQ(editor->undoStack().count(), 1);
    EXPECT_EQ(editor->undoStack().text(0), "Text");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(black(), textAt(U"HI 7", 3, 4));
    press("undoButton");
    EXPECT_EQ(black(), Black{});

    // Escape takes the text back and closes nothing.
    stroke(Qt::LeftButton, {{0, 0}});
    QTest::keyClicks(grid(), "AB");
    key(Qt::Key_Escape);
    EXPECT_EQ(black(), Black{});
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(dialogs.closingQuestions, 0);

    // While typing, Ctrl+Z takes back the text under way, not the step before it; redo waits.
    press("invertButton");
    press("undoButton");
    stroke(Qt::LeftButton, {{0, 0}});
    QTest::keyClicks(grid(), "A");
    EXPECT_FALSE(child("redoButton")->isEnabled());
    // Ctrl+Y while typing changes nothing: the A stays and the invert is not redone.
    QTest::keyClick(editor.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(black(), textAt(U"A", 0, 0));
    // Ctrl+Z takes back only the text under way, after which redo is offered again for the invert.
    QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(black(), Black{});
    EXPECT_TRUE(child("redoButton")->isEnabled());
    press("redoButton");
    EXPECT_EQ(black().size(), 22u * 22u) << "the invert again";
    press("undoButton");

    // A press elsewhere keeps the first text and starts a second one; white on black with the
    // right button.
    stroke(Qt::LeftButton, {{0, 0}});
    QTest::keyClicks(grid(), "A");
    // The press at (10, 10) keeps the A at (0, 0) and starts a second text there.
    stroke(Qt::LeftButton, {{10, 10}});
    QTest::keyClicks(grid(), "1");
    press("invertButton"); // keeps the text, then inverts
    Black inverted;
    // After the invert, every cell outside the two texts is black and the text cells white;
    // inverted lists exactly those black cells.
    const Black both = [] {
        Black b = textAt(U"A", 0, 0);
        b.merge(textAt(U"1", 10, 10));
        return b;
    }();
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 22; ++x) {
            if (!both.count({x, y})) {
                inverted.emplace(x, y);
            }
        }
    }
    EXPECT_EQ(black(), inverted);
    // With the right button the text is white: on the mostly black picture, every cell of the Z
    // must be white after Enter.
    stroke(Qt::RightButton, {{5, 12}});
    QTest::keyClicks(grid(), "Z");
    key(Qt::Key_Return);
    for (auto p : textAt(U"Z", 5, 12)) {
        EXPECT_FALSE(black().count(p)) << "white";
    }

    // By keyboard: Space starts the text at the cursor.
    editor->setDrawing(blank());
    for (int i = 0; i < 4; ++i) {
        key(Qt::Key_Right);
    }
    // Space starts a text at the cursor, which the expectation below places at (4, 0).
    key(Qt::Key_Space);
    QTest::keyClicks(grid(), "OK");
    // OK keeps what is typed.
    press("okButton");
    // Accepting keeps the unfinished text in the drawing.
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    EXPECT_EQ(black(), textAt(U"OK", 4, 0));
}

namespace {

// How the editor is closed: the Escape key, the Cancel button, or close() as the window's close
// box would.
enum class Closer { Escape, CancelButton, CloseBox };
// The drawing's state at closing, and for the changed ones the answer the fake dialogs give to the
// closing question.
enum class Situation { Unchanged, ChangedThenUndone, KeepDrawing, Discard, Use };

struct ClosingCase {
    Closer closer;
    Situation situation;
};

// Names a case closer first, then situation, as "EscapeUnchanged" or "CloseBoxUse". Both arrays
// are indexed by the enums, so their order must follow the enumerators'.
std::string closingName(const testing::TestParamInfo<ClosingCase>& param) {
    static const char* const closers[] = {"Escape", "Cancel", "CloseBox"};
    static const char* const situations[] = {"Unchanged", "ChangedThenUndone", "KeepDrawing",
                                             "Discard", "Use"};
    return std::string(closers[static_cast<int>(param.param.closer)]) +
           situations[static_cast<int>(param.param.situation)];
}

// The closing tests reuse the editor fixture, parameterised by how and in what state it is closed.
class PixelEditorClosing : public PixelEditing, public testing::WithParamInterface<ClosingCase> {};

} // namespace

// Only a drawing with changes asks before closing. The answer decides whether the editor stays
// open, is accepted or is rejected; the editor's drawing keeps its pixels whatever the answer.
TEST_P(PixelEditorClosing, ADrawingWithChangesIsNeverDiscardedUnasked) {
    const ClosingCase c = GetParam();
    editor->setDrawing(iconOf({{1, 1}}));
    if (c.situation != Situation::Unchanged) {
        // A pencil stroke from (5, 5) to (6, 5), one undo step on the drawing with (1, 1).
        stroke(Qt::LeftButton, {{5, 5}, {6, 5}});
    }
    if (c.situation == Situation::ChangedThenUndone) {
        press("undoButton");
    }
    // A change undone back to the start counts as no change.
    const bool changed =
        c.situation != Situation::Unchanged && c.situation != Situation::ChangedThenUndone;
    EXPECT_EQ(editor->isChanged(), changed);
    // Answers are queued before closing; a case with none queued expects no question at all.
    if (c.situation == Situation::KeepDrawing) {
        dialogs.closingAnswers.push_back(Closing::KeepDrawing);
    } else if (c.situation == Situation::Discard) {
        dialogs.closingAnswers.push_back(Closing::Discard);
    } else if (c.situation == Situation::Use) {
        dialogs.closingAnswers.push_back(Closing::Use);
    }
    focusGrid();
    switch (c.closer) {
    case Closer::Escape:
        key(Qt::Key_Escape);
        break;
    case Closer::CancelButton:
        press("cancelButton");
        break;
    case Closer::CloseBox:
        editor->close();
        break;
    }
    EXPECT_EQ(dialogs.closingQuestions, changed ? 1 : 0);
    // Even after Discard the editor's drawing holds the stroke; the dialog's result tells whether
    // it is used.
    const Black drawn = changed ? Black{{1, 1}, {5, 5}, {6, 5}} : Black{{1, 1}};
    EXPECT_EQ(black(), drawn);
    switch (c.situation) {
    case Situation::KeepDrawing:
        EXPECT_TRUE(editor->isVisible());
        // Keep drawing leaves the undo history as it was.
        EXPECT_EQ(editor->undoStack().count(), 1) << "drawing goes on where it was";
        break;
    case Situation::Use:
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(editor->result(), QDialog::Accepted);
        break;
    default:
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(editor->result(), QDialog::Rejected);
        break;
    }
}

// Every closer with every situation: 3 x 5 = 15 cases, each named by closingName.
INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, PixelEditorClosing, testing::ValuesIn([] {
        std::vector<ClosingCase> all;
        for (Closer closer : {Closer::Escape, Closer::CancelButton, Closer::CloseBox}) {
            for (Situation s : {Situation::Unchanged, Situation::ChangedThenUndone,
                                Situation::KeepDrawing, Situation::Discard, Situation::Use}) {
                all.push_back({closer, s});
            }
        }
        return all;
    }()),
    closingName);

// Ctrl+C with nothing selected copies the whole drawing, which pastes straight back. A larger
// picture goes through the icon dialog; a smaller one floats at the top-left.
TEST_F(PixelEditing, CopyAndPasteGoThroughTheClipboard) {
    editor->setDrawing(iconOf({{3, 4}}));
    QTest::keyClick(editor.get(), Qt::Key_C, Qt::ControlModifier);
    editor->setDrawing(blank());
    QTest::keyClick(editor.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(black(), (Black{{3, 4}}));
    EXPECT_TRUE(dialogs.madeFrom.isEmpty()) << "a 22 x 22 picture needs no dialog";

    // A larger one goes through the icon dialog: made, kept as it is, or cancelled.
    QImage large(40, 30, QImage::Format_RGB32);
    large.fill(Qt::white);
    large.setPixel(0, 0, qRgb(0, 0, 0));
    large.setPixel(30, 0, qRgb(0, 0, 0));
    QApplication::clipboard()->setImage(large);
    // One queued answer for each of the three pastes below, taken in order: an icon the dialog
    // made, a decline that keeps the picture as it is, and a cancel.
    dialogs.makings.push_back({Answer::Made, iconOf({{9, 9}})});
    dialogs.makings.push_back({Answer::Declined, {}});
    dialogs.makings.push_back({Answer::Cancelled, {}});
    press("pasteButton");
    EXPECT_EQ(black(), (Black{{9, 9}}));
    ASSERT_EQ(dialogs.madeFromPictures.size(), 1u);
    EXPECT_EQ(dialogs.madeFromPictures[0].size(), QSize(40, 30));
    press("pasteButton");
    // Declined, the picture is cut to 22 x 22: (0, 0) stays, (30, 0) lies beyond column 21.
    EXPECT_EQ(black(), (Black{{0, 0}})) << "the top-left 22 x 22";
    press("pasteButton");
    EXPECT_EQ(black(), (Black{{0, 0}}));
    // The three are the paste of (3, 4), the made icon and the declined picture.
    EXPECT_EQ(editor->undoStack().count(), 3) << "three pastes, the cancelled one none";

    // A smaller one floats over the picture at the top-left.
    QImage small(3, 2, QImage::Format_RGB32);
    small.fill(Qt::white);
    small.setPixel(2, 1, qRgb(0, 0, 0));
    QApplication::clipboard()->setImage(small);
    editor->setDrawing(iconOf({{0, 0}, {10, 10}}));
    press("pasteButton");
    // The 3 x 2 picture is white but for (2, 1), so while floating it covers the black (0, 0) with
    // white.
    EXPECT_EQ(black(), (Black{{2, 1}, {10, 10}})) << "opaque over the top-left 3 x 2";
    EXPECT_EQ(editor->selection(), QRect(0, 0, 3, 2));
}

namespace {

// One translation to test: the locale to install and the name its test case gets.
struct Language {
    const char* locale;
    const char* name;
};

std::string languageName(const testing::TestParamInfo<Language>& param) {
    return param.param.name;
}

class PixelEditorLanguage : public testing::TestWithParam<Language> {
public:
    // Uninstalling after each case gives the tests that follow the untranslated words again.
    void TearDown() override { translations::uninstall(); }
};

// The captions as the user reads them, and the keys Alt reaches them by.
QString readable(QString caption) {
    // Each "&" and the character after it become that character: "Sa&ve" reads "Save", and "&&"
    // reads "&".
    static const QRegularExpression marker(QStringLiteral("&(.)"));
    return caption.replace(marker, QStringLiteral("\\1"));
}

} // namespace

// In each language every button has an accessible name; all but OK and Cancel have an Alt letter
// no other button or labelled control uses; no two buttons read alike; the canvas, zoom box and
// preview have accessible names.
TEST_P(PixelEditorLanguage, EveryControlHasItsOwnWordsAndItsOwnAltKey) {
    translations::install(QLocale(QString::fromLatin1(GetParam().locale)));
    // Built without dialogs, since only its widgets' words are examined.
    PixelEditor editor(nullptr, nullptr);
    std::map<QChar, QString> keys;
    QStringList captions;
    auto mnemonic = [&](const QString& caption, const QString& who) {
        const qsizetype amp = caption.indexOf('&');
        ASSERT_GE(amp, 0) << who.toStdString() << " has no Alt key";
        // Compared in lower case, since Alt+P and Alt+p are the same key.
        const QChar k = caption.at(amp + 1).toLower();
        EXPECT_FALSE(keys.count(k)) << "Alt+" << QString(k).toStdString() << ": "
                                    << keys[k].toStdString() << " and " << caption.toStdString();
        keys[k] = caption;
    };
    for (QAbstractButton* b : editor.findChildren<QAbstractButton*>()) {
        captions << readable(b->text());
        EXPECT_FALSE(b->accessibleName().isEmpty()) << b->objectName().toStdString();
        if (b->objectName() != "okButton" && b->objectName() != "cancelButton") {
            mnemonic(b->text(), b->objectName());
        }
    }
    for (QLabel* label : editor.findChildren<QLabel*>()) {
        // A label with a buddy has a mnemonic that moves focus to the buddy, so its letter must
        // not clash with the buttons'.
        if (label->buddy() != nullptr) {
            mnemonic(label->text(), label->text());
            EXPECT_FALSE(label->buddy()->accessibleName().isEmpty());
        }
    }
    // Duplicates collapse, so fewer captions than buttons means two buttons read the same.
    captions.removeDuplicates();
    EXPECT_EQ(captions.size(), editor.findChildren<QAbstractButton*>().size())
        << "two buttons read alike: " << captions.join(", ").toStdString();
    for (QWidget* w : editor.findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractButton*>(w) || w->objectName() == "pixelGrid" ||
            w->objectName() == "zoomBox" || w->objectName() == "calculatorPreview") {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
    }
}

// "C" gives the untranslated English words.
INSTANTIATE_TEST_SUITE_P(Table, PixelEditorLanguage,
                         testing::Values(Language{"C", "English"}, Language{"fr_FR", "French"},
                                         Language{"de_DE", "German"}),
                         languageName);

// With the real dialogs, drawIcon runs the editor modally and returns only when it closes, so each
// answer is scripted by zero timers that act from inside the modal event loops.
TEST(RealPixelEditorQuestion, TheBoxOffersUseDiscardAndKeepDrawing) {
    QtUserDialogs real(nullptr);
    // Draws a pixel and presses Cancel in the editor, then answers the box with button.
    auto drawThenCancel = [](const char* button) {
        // The timer fires once a modal event loop runs; the wait covers any delay before the
        // editor is the active modal widget.
        QTimer::singleShot(0, [button] {
            ASSERT_TRUE(QTest::qWaitFor([] {
                return qobject_cast<PixelEditor*>(QApplication::activeModalWidget()) != nullptr;
            }));
            auto* editor = qobject_cast<PixelEditor*>(QApplication::activeModalWidget());
            // Draws cell (5, 6) through the stroke methods directly, so the drawing has changes.
            editor->beginStroke({5, 6}, true);
            editor->endStroke({5, 6});
            // Queued before Cancel is clicked, because the click opens the question box in its own
            // modal loop and does not return until the box closes; this timer runs inside that
            // loop.
            QTimer::singleShot(0, [button, editor] {
                ASSERT_TRUE(QTest::qWaitFor([] {
                    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
                }));
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                EXPECT_EQ(box->text(),
                          "The drawing has changes. Use it for the icon, or discard them?");
                EXPECT_EQ(box->parentWidget(), editor) << "over the editor";
                // Enter uses the drawing and Escape keeps drawing, so neither key alone throws the
                // changes away.
                EXPECT_EQ(box->defaultButton()->objectName(), "useDrawingButton");
                EXPECT_EQ(box->escapeButton()->objectName(), "keepDrawingButton");
                box->findChild<QPushButton*>(QLatin1String(button))->click();
                if (QLatin1String(button) == QLatin1String("keepDrawingButton")) {
                    // Still drawing: the editor is up again, and OK takes the drawing.
                    QTimer::singleShot(0, [editor] {
                        ASSERT_TRUE(editor->isVisible());
                        editor->findChild<QPushButton*>("okButton")->click();
                    });
                }
            });
            editor->findChild<QPushButton*>("cancelButton")->click();
        });
    };
    drawThenCancel("discardDrawingButton");
    // Discard makes drawIcon return nothing.
    EXPECT_FALSE(real.drawIcon(iconOf({{1, 1}})).has_value());
    drawThenCancel("useDrawingButton");
    std::optional<QImage> drawn = real.drawIcon(iconOf({{1, 1}}));
    ASSERT_TRUE(drawn.has_value());
    // Use returns the starting (1, 1) with the drawn (5, 6).
    EXPECT_EQ(blackOf(*drawn), (Black{{1, 1}, {5, 6}}));
    drawThenCancel("keepDrawingButton");
    drawn = real.drawIcon(iconOf({{1, 1}}));
    ASSERT_TRUE(drawn.has_value());
    // Keep drawing and then OK give the same drawing as Use.
    EXPECT_EQ(blackOf(*drawn), (Black{{1, 1}, {5, 6}}));
}
