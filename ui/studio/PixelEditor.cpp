/*
 * Builds the pixel editor dialog and routes each input either to the current tool or to
 * PixelDrawing. Mouse input and keys arrive from the canvas as cells: beginStroke, continueStroke
 * and endStroke pass them to the chosen PixelTool, and canvasKey lets the tool take a key before
 * arrows, Space, Delete, Enter and Escape get the editor's meanings. Whole-picture actions first
 * finish any stroke and then replace the picture as one undo step through PixelDrawing::change.
 * drawingChanged updates the preview and the enabled buttons whenever the drawing or its history
 * moves. The zoom is a cell side chosen from kZoomSteps, or fitted to the scroll area while
 * fitting_ is on.
 */
#include "PixelEditor.h"

#include "IconBitmap.h"
#include "IconMagnifier.h"
#include "PixelCanvasView.h"
#include "PixelDrawing.h"
#include "PixelShapes.h"
#include "SelectionTool.h"
#include "StrokeTool.h"
#include "TextTool.h"
#include "UserDialogs.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using pixelshapes::kBlack;
using pixelshapes::kWhite;

namespace {

// The sides of a cell the zoom keys and the wheel step through, in screen pixels.
constexpr std::array kZoomSteps = {2, 3, 4, 6, 8, 10, 12, 14, 16, 20, 24, 28, 32, 40, 48, 56, 64};
constexpr int kSmallestZoom = kZoomSteps.front();
constexpr int kLargestZoom = kZoomSteps.back();

// The marks the drawing tools make, from one cell to another.
void line(QImage& image, QPoint from, QPoint to, QRgb ink) {
    pixelshapes::plotLine(image, from, to, ink);
}
void rectangle(QImage& image, QPoint from, QPoint to, QRgb ink) {
    pixelshapes::plotRectangle(image, from, to, ink, false);
}
void filledRectangle(QImage& image, QPoint from, QPoint to, QRgb ink) {
    pixelshapes::plotRectangle(image, from, to, ink, true);
}
void ellipse(QImage& image, QPoint from, QPoint to, QRgb ink) {
    pixelshapes::plotEllipse(image, from, to, ink, false);
}
void filledEllipse(QImage& image, QPoint from, QPoint to, QRgb ink) {
    pixelshapes::plotEllipse(image, from, to, ink, true);
}
// Fill uses only the cell where the stroke ends and ignores from.
void fill(QImage& image, QPoint, QPoint to, QRgb ink) {
    pixelshapes::floodFill(image, to, ink);
}

// One cell's step for an arrow key; any other key gives a null point, which canvasKey reads as no
// arrow.
QPoint arrowStep(int key) {
    switch (key) {
    case Qt::Key_Left:
        return {-1, 0};
    case Qt::Key_Right:
        return {1, 0};
    case Qt::Key_Up:
        return {0, -1};
    case Qt::Key_Down:
        return {0, 1};
    default:
        return {};
    }
}

} // namespace

// A tool as the editor offers it: its button, what it does, and what the status line says
// while it is chosen.
struct PixelEditor::ToolEntry {
    Tool id;
    QPushButton* button;
    // Each entry owns its tool; currentTool hands out a reference to it.
    std::unique_ptr<PixelTool> tool;
    QString hint;
};

PixelEditor::PixelEditor(QWidget* parent, UserDialogs* dialogs)
    : QDialog(parent), dialogs_(dialogs), drawing_(new PixelDrawing(this)) {
    buildWidgets();
    connectWidgets();
    // Run once by hand, so the preview and the buttons match the empty start before any signal
    // arrives.
    drawingChanged();
    setTool(Tool::Pencil);
    // The canvas takes focus, so keys reach canvasKey from the start.
    canvas_->setFocus();
}

PixelEditor::~PixelEditor() {
    // The history clears itself as it goes, after this editor is gone.
    drawing_->undoStack().disconnect(this);
    drawing_->disconnect(this);
}

void PixelEditor::buildWidgets() {
    setObjectName(QStringLiteral("PixelEditor"));
    setWindowTitle(tr("Draw an icon"));
    setSizeGripEnabled(true);

    // The canvas sends its mouse input and keys to this editor; setWidget later makes the scroll
    // area its parent.
    canvas_ = new PixelCanvasView(*this, *drawing_, nullptr);
    canvas_->setObjectName(QStringLiteral("pixelGrid"));
    canvas_->setAccessibleName(tr("Icon pixels"));
    // A cell as tall as a line of text to start with; fitting takes over once shown.
    canvas_->setCellSide(std::clamp(fontMetrics().height(), 8, kLargestZoom));
    canvasArea_ = new QScrollArea(this);
    canvasArea_->setObjectName(QStringLiteral("canvasArea"));
    canvasArea_->setAccessibleName(tr("Canvas"));
    canvasArea_->setAlignment(Qt::AlignCenter);
    canvasArea_->setWidget(canvas_);
    // The area can shrink to half the starting canvas, and past that it scrolls.
    canvasArea_->setMinimumSize(canvas_->sizeHint() / 2);

    zoomBox_ = new QSpinBox(this);
    zoomBox_->setObjectName(QStringLiteral("zoomBox"));
    zoomBox_->setAccessibleName(tr("Zoom"));
    zoomBox_->setToolTip(tr("Screen pixels for each pixel of the icon (also the wheel, Ctrl++ "
                            "and Ctrl+-)"));
    zoomBox_->setRange(kSmallestZoom, kLargestZoom);
    zoomBox_->setSuffix(tr("×"));
    auto* zoomLabel = new QLabel(tr("&Zoom:"), this);
    zoomLabel->setBuddy(zoomBox_);
    fitButton_ = new QPushButton(tr("Fit to &window"), this);
    fitButton_->setObjectName(QStringLiteral("fitButton"));
    fitButton_->setAccessibleName(tr("Fit to window"));
    fitButton_->setToolTip(tr("The largest zoom that shows the whole icon (Ctrl+0)"));
    fitButton_->setCheckable(true);
    fitButton_->setChecked(true);
    fitButton_->setAutoDefault(false);
    gridBox_ = new QCheckBox(tr("Show &grid"), this);
    gridBox_->setObjectName(QStringLiteral("gridBox"));
    gridBox_->setAccessibleName(tr("Show grid"));
    gridBox_->setChecked(true);
    cellCoordinates_ = new QLabel(this);
    cellCoordinates_->setObjectName(QStringLiteral("cellCoordinates"));
    cellCoordinates_->setAccessibleName(tr("Pixel under the mouse"));
    cellCoordinates_->setTextFormat(Qt::PlainText);
    cellCoordinates_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for two two-digit coordinates, so the row does not shift as the mouse moves.
    cellCoordinates_->setMinimumWidth(
        fontMetrics().horizontalAdvance(tr("Pixel %1, %2").arg(88).arg(88)));

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("editorStatus"));
    status_->setAccessibleName(tr("Status"));
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);

    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("calculatorPreview"));
    preview_->setAccessibleName(tr("The icon at its own size, as the calculator shows it"));
    preview_->setAlignment(Qt::AlignCenter);
    auto* previewBox = new QGroupBox(tr("Actual size"), this);
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->addWidget(preview_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setAccessibleName(tr("OK"));
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    cancel_->setAccessibleName(tr("Cancel"));

    selectionMenu_ = new QMenu(this);
    selectionMenu_->setObjectName(QStringLiteral("selectionMenu"));
    selectionMenu_->setAccessibleName(tr("Selection"));
    cutAction_ = selectionMenu_->addAction(tr("Cu&t"));
    cutAction_->setShortcut(QKeySequence::Cut);
    copyAction_ = selectionMenu_->addAction(tr("&Copy"));
    copyAction_->setShortcut(QKeySequence::Copy);
    pasteAction_ = selectionMenu_->addAction(tr("&Paste"));
    pasteAction_->setShortcut(QKeySequence::Paste);
    deleteAction_ = selectionMenu_->addAction(tr("&Delete"));
    deleteAction_->setShortcut(QKeySequence::Delete);
    selectionMenu_->addSeparator();
    selectAllAction_ = selectionMenu_->addAction(tr("Select &all"));
    selectAllAction_->setShortcut(QKeySequence::SelectAll);
    for (QAction* action : selectionMenu_->actions()) {
        // Shown in the menu; the keys themselves are the editor's (Delete belongs to the canvas).
        action->setShortcutContext(Qt::WidgetShortcut);
    }

    auto* zoomRow = new QHBoxLayout;
    zoomRow->addWidget(zoomLabel);
    zoomRow->addWidget(zoomBox_);
    zoomRow->addWidget(fitButton_);
    zoomRow->addWidget(gridBox_);
    zoomRow->addStretch();
    zoomRow->addWidget(cellCoordinates_);
    auto* left = new QVBoxLayout;
    left->addWidget(canvasArea_, 1);
    left->addLayout(zoomRow);
    left->addWidget(status_);
    auto* right = new QVBoxLayout;
    right->addWidget(previewBox);
    right->addWidget(buildToolBox());
    right->addWidget(buildPictureBox());
    right->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttons);
}

QWidget* PixelEditor::buildToolBox() {
    auto* box = new QGroupBox(tr("Tool"), this);
    auto* grid = new QGridLayout(box);
    toolButtons_ = new QButtonGroup(this);
    toolButtons_->setExclusive(true);
    const QString twoButtons = tr("Left button: black, right button: white");
    const QString twoEnds = tr("Drag from one corner to the other; left button: black, right "
                               "button: white");
    // Each tool with its button, its status line and its undo steps' name, side by side.
    struct Row {
        Tool id;
        QString caption;
        const char* name;
        QString tip;
        QString hint;
        std::unique_ptr<PixelTool> tool;
    } table[] = {
        {Tool::Pencil, tr("&Pencil"), "pencilTool", tr("Draws pixel by pixel"), twoButtons,
         std::make_unique<StrokeTool>(tr("Pencil"), StrokeTool::Kind::Freehand, line, false)},
        {Tool::Eraser, tr("Era&ser"), "eraserTool", tr("Draws white with either button"),
         tr("Either button: white"),
         std::make_unique<StrokeTool>(tr("Eraser"), StrokeTool::Kind::Freehand, line, false,
                                      kWhite)},
        {Tool::Line, tr("&Line"), "lineTool", tr("A straight line"), twoButtons,
         std::make_unique<StrokeTool>(tr("Line"), StrokeTool::Kind::Shape, line, true)},
        {Tool::Fill, tr("&Fill"), "fillTool", tr("Fills an area of one colour"), twoButtons,
         std::make_unique<StrokeTool>(tr("Fill"), StrokeTool::Kind::Shape, fill, false)},
        {Tool::Rectangle, tr("&Rectangle"), "rectangleTool", tr("A rectangle's outline"), twoEnds,
         std::make_unique<StrokeTool>(tr("Rectangle"), StrokeTool::Kind::Shape, rectangle, true)},
        {Tool::FilledRectangle, tr("Filled rec&tangle"), "filledRectangleTool",
         tr("A filled rectangle"), twoEnds,
         std::make_unique<StrokeTool>(tr("Filled rectangle"), StrokeTool::Kind::Shape,
                                      filledRectangle, true)},
        {Tool::Ellipse, tr("Ell&ipse"), "ellipseTool", tr("An ellipse's outline"), twoEnds,
         std::make_unique<StrokeTool>(tr("Ellipse"), StrokeTool::Kind::Shape, ellipse, true)},
        {Tool::FilledEllipse, tr("Dis&k"), "filledEllipseTool", tr("A filled ellipse"), twoEnds,
         std::make_unique<StrokeTool>(tr("Filled ellipse"), StrokeTool::Kind::Shape, filledEllipse,
                                      true)},
        {Tool::Selection, tr("Selectio&n"), "selectionTool",
         tr("Selects a rectangle to move, cut, copy or delete"),
         tr("Drag to select, drag the selection to move it; right button: Cut, Copy, Paste; "
            "Enter drops it"),
         std::make_unique<SelectionTool>(tr("Move selection"))},
        {Tool::Text, tr("Te&xt"), "textTool", tr("Capitals and digits in a small pixel font"),
         tr("Click where the text starts and type; Enter keeps it, Escape takes it back"),
         std::make_unique<TextTool>(tr("Text"))},
    };
    // Two buttons per row: i = 5 goes to row 2, column 1.
    int i = 0;
    for (Row& row : table) {
        auto* button = new QPushButton(row.caption, box);
        button->setObjectName(QLatin1String(row.name));
        button->setAccessibleName(QString(row.caption).remove(QLatin1Char('&')));
        button->setToolTip(row.tip);
        button->setAutoDefault(false);
        button->setCheckable(true);
        // The group id is the Tool value, which the idClicked handler casts back.
        toolButtons_->addButton(button, static_cast<int>(row.id));
        grid->addWidget(button, i / 2, i % 2);
        ++i;
        // The tools move into tools_ in table order, leaving each Row's pointer empty.
        tools_.push_back({row.id, button, std::move(row.tool), row.hint});
    }
    return box;
}

QWidget* PixelEditor::buildPictureBox() {
    auto* box = new QGroupBox(tr("Picture"), this);
    auto* grid = new QGridLayout(box);
    auto makeButton = [box](const QString& caption, const char* name, const QString& tip) {
        auto* b = new QPushButton(caption, box);
        b->setObjectName(QLatin1String(name));
        b->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
        b->setToolTip(tip);
        b->setAutoDefault(false);
        return b;
    };
    // Copy's entry has no member to call; connectWidgets connects it to a lambda that calls copy.
    pictureActions_ = {
        {makeButton(tr("In&vert"), "invertButton", tr("Black turns white and white black")),
         &PixelEditor::invert},
        {makeButton(tr("Flip &horizontally"), "flipHorizontalButton", tr("Mirrors left and right")),
         &PixelEditor::flipHorizontally},
        {makeButton(tr("Flip verticall&y"), "flipVerticalButton", tr("Mirrors top and bottom")),
         &PixelEditor::flipVertically},
        {makeButton(tr("R&otate"), "rotateButton", tr("A quarter turn clockwise")),
         &PixelEditor::rotate},
        {makeButton(tr("Cl&ear"), "clearButton", tr("All white")), &PixelEditor::clear},
        {makeButton(tr("&Copy"), "copyButton",
                    tr("The selection, or else the picture, to the clipboard (Ctrl+C)")),
         nullptr},
        {makeButton(tr("P&aste"), "pasteButton", tr("A picture from the clipboard (Ctrl+V)")),
         &PixelEditor::paste},
    };
    int i = 0;
    for (const auto& [button, action] : pictureActions_) {
        grid->addWidget(button, i / 2, i % 2);
        ++i;
    }
    undoButton_ = makeButton(tr("&Undo"), "undoButton", tr("Ctrl+Z"));
    redoButton_ = makeButton(tr("Re&do"), "redoButton", tr("Ctrl+Shift+Z"));
    // Seven actions leave i at 7, so the last action sits alone on row 3 and Undo and Redo take
    // row 4.
    grid->addWidget(undoButton_, i / 2 + 1, 0);
    grid->addWidget(redoButton_, i / 2 + 1, 1);
    return box;
}

void PixelEditor::connectWidgets() {
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel goes through the overridden reject, like Escape and closing the window, which asks
    // before changes are lost.
    connect(cancel_, &QPushButton::clicked, this, &PixelEditor::reject);
    connect(drawing_, &PixelDrawing::changed, this, &PixelEditor::drawingChanged);
    // Undo and redo move the history's index, so the buttons' enabled states follow them here as
    // well as through changed.
    connect(&drawing_->undoStack(), &QUndoStack::indexChanged, this, &PixelEditor::drawingChanged);
    connect(toolButtons_, &QButtonGroup::idClicked, this,
            [this](int id) { setTool(static_cast<Tool>(id)); });
    for (const auto& [button, action] : pictureActions_) {
        if (action != nullptr) {
            connect(button, &QPushButton::clicked, this, action);
        } else {
            connect(button, &QPushButton::clicked, this, [this] { copy(); });
        }
    }
    connect(undoButton_, &QAbstractButton::clicked, this, [this] { undo(); });
    connect(redoButton_, &QAbstractButton::clicked, this, [this] { redo(); });

    // showZoom blocks the box's signals when it sets the value, so this runs only when the user
    // edits the box.
    connect(zoomBox_, &QSpinBox::valueChanged, this, [this](int side) {
        if (side != zoom()) {
            setZoom(side);
        }
    });
    // Turning fitting off only stops refitting; the current zoom stays.
    connect(fitButton_, &QPushButton::toggled, this, [this](bool on) {
        if (on) {
            fitToWindow();
        } else {
            fitting_ = false;
        }
    });
    connect(gridBox_, &QCheckBox::toggled, canvas_, &PixelCanvasView::setGridShown);
    connect(canvas_, &PixelCanvasView::hoveredCellChanged, this, &PixelEditor::showHoveredCell);
    connect(canvas_, &PixelCanvasView::zoomRequested, this, &PixelEditor::zoomAt);
    // Resizes of the scroll area reach eventFilter, which refits while fitting_ is on.
    canvasArea_->installEventFilter(this);

    // The menu opens only for the Selection tool, because the other tools use the right button to
    // draw white.
    canvas_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(canvas_, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        if (tool_ == Tool::Selection) {
            selectionMenu_->popup(canvas_->mapToGlobal(at));
        }
    });
    connect(cutAction_, &QAction::triggered, this, [this] { cut(); });
    connect(copyAction_, &QAction::triggered, this, [this] { copy(); });
    connect(pasteAction_, &QAction::triggered, this, [this] { paste(); });
    connect(deleteAction_, &QAction::triggered, this, &PixelEditor::deleteSelection);
    connect(selectAllAction_, &QAction::triggered, this, [this] { selectAll(); });

    addShortcut({QKeySequence::Undo}, [this] { undo(); });
    addShortcut(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
        [this] { redo(); });
    addShortcut({QKeySequence::Cut}, [this] { cut(); });
    addShortcut({QKeySequence::Copy}, [this] { copy(); });
    addShortcut({QKeySequence::Paste}, [this] { paste(); });
    addShortcut({QKeySequence::SelectAll}, [this] { selectAll(); });
    addShortcut({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                [this] { zoomIn(); });
    addShortcut({QKeySequence::ZoomOut}, [this] { zoomOut(); });
    addShortcut({QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { fitToWindow(); });
}

// Each shortcut lives on an action added to the dialog, so it works while focus is anywhere inside
// it.
void PixelEditor::addShortcut(const QList<QKeySequence>& keys, std::function<void()> action) {
    auto* shortcut = new QAction(this);
    shortcut->setShortcuts(keys);
    shortcut->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(shortcut);
    connect(shortcut, &QAction::triggered, this, std::move(action));
}

void PixelEditor::setDrawing(const QImage& picture) {
    drawing_->reset(picture);
}

QImage PixelEditor::drawing() const {
    return drawing_->picture();
}

bool PixelEditor::isChanged() const {
    return drawing_->isChanged();
}

QUndoStack& PixelEditor::undoStack() {
    return drawing_->undoStack();
}

QRect PixelEditor::selection() const {
    return drawing_->selection();
}

// Requires tool_ to be one of the ids in tools_; the search walks the entries in table order.
PixelTool& PixelEditor::currentTool() const {
    const auto entry = std::find_if(tools_.begin(), tools_.end(),
                                    [this](const ToolEntry& e) { return e.id == tool_; });
    return *entry->tool;
}

void PixelEditor::setTool(Tool tool) {
    // The old tool is finished while tool_ still names it, so its own finish runs.
    finishStroke();
    // Only the Selection tool keeps a selection; any other tool lays floating pixels into the
    // picture.
    if (tool != Tool::Selection) {
        drawing_->drop();
    }
    tool_ = tool;
    for (const ToolEntry& entry : tools_) {
        if (entry.id == tool) {
            entry.button->setChecked(true);
            status_->setText(entry.hint);
        }
    }
}

void PixelEditor::finishStroke() {
    currentTool().finish(*drawing_);
}

void PixelEditor::drawingChanged() {
    const QImage picture = drawing_->picture();
    // The icon on a patch of the calculator's screen, a third of a line of text all round.
    const int margin = std::max(2, fontMetrics().height() / 3);
    QImage framed(picture.size() + QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
    framed.fill(IconMagnifier::kScreenColour);
    QPainter(&framed).drawImage(margin, margin, IconMagnifier::onScreen(picture));
    preview_->setPixmap(QPixmap::fromImage(framed));

    // Undo stays on during a stroke because undo cancels the stroke; redo is off then, matching
    // redo's refusal.
    undoButton_->setEnabled(drawing_->undoStack().canUndo() || drawing_->stroke() != nullptr);
    redoButton_->setEnabled(drawing_->undoStack().canRedo() && drawing_->stroke() == nullptr);
    const bool selected = !drawing_->selection().isEmpty();
    cutAction_->setEnabled(selected);
    deleteAction_->setEnabled(selected);
}

void PixelEditor::showHoveredCell() {
    const std::optional<QPoint> cell = canvas_->hoveredCell();
    cellCoordinates_->setText(cell ? tr("Pixel %1, %2").arg(cell->x()).arg(cell->y()) : QString());
}

void PixelEditor::beginStroke(QPoint cell, bool black) {
    // A press while a stroke is held is ignored.
    if (inStroke()) {
        return;
    }
    // A stroke that is no longer held, such as text still being typed, is finished before a new
    // press starts another.
    finishStroke();
    PixelTool& tool = currentTool();
    // A right-button press with a tool that does not draw with it starts nothing, although the
    // earlier stroke has already been finished.
    if (!black && !tool.drawsWithRightButton()) {
        return;
    }
    tool.press(*drawing_, cell, black ? kBlack : kWhite);
}

void PixelEditor::continueStroke(QPoint cell) {
    if (inStroke()) {
        currentTool().drag(*drawing_, cell);
    }
}

void PixelEditor::endStroke(QPoint cell) {
    if (inStroke()) {
        currentTool().release(*drawing_, cell);
    }
}

// A stroke whose button is up does not count, so mouse moves and cursor steps do not drag it.
bool PixelEditor::inStroke() const {
    const PixelDrawing::Stroke* stroke = drawing_->stroke();
    return stroke != nullptr && stroke->held;
}

bool PixelEditor::canvasKey(const QKeyEvent& event) {
    // The tool sees every key first, and only keys it declines get the meanings below.
    if (currentTool().key(*drawing_, event)) {
        return true;
    }
    // The keypad flag is dropped, so keypad arrows and Enter act like the main keys.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    if (const QPoint step = arrowStep(key); !step.isNull()) {
        if (mods == Qt::NoModifier) {
            moveCursor(step);
        } else if (mods == Qt::ShiftModifier) {
            shift(step.x(), step.y());
        } else if (mods == Qt::ControlModifier && !drawing_->selection().isEmpty()) {
            finishStroke();
            drawing_->moveSelection(step, tr("Move selection"));
        } else {
            return false;
        }
        return true;
    }
    // Other keys with a modifier are left to the dialog.
    if (mods != Qt::NoModifier) {
        return false;
    }
    switch (key) {
    case Qt::Key_Space:
        applyAtCursor(true);
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        // Delete removes a selection only when no stroke is held; otherwise it draws white at the
        // cursor, as Space draws black.
        if (!drawing_->selection().isEmpty() && !inStroke()) {
            deleteSelection();
        } else {
            applyAtCursor(false);
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Before the dialog's own meaning of the key: a stroke or selection under way ends.
        if (drawing_->stroke() != nullptr) {
            // Escape takes the stroke back whole, while Enter keeps it through the tool's finish.
            if (key == Qt::Key_Escape) {
                drawing_->cancelStroke();
            } else {
                finishStroke();
            }
            return true;
        }
        // With no stroke, Enter or Escape lays floating pixels into the picture; only with nothing
        // selected does the dialog get the key.
        if (!drawing_->selection().isEmpty()) {
            drawing_->drop();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void PixelEditor::moveCursor(QPoint step) {
    // The cursor stays on the icon; a held stroke follows it as it would follow a drag.
    cursor_ = QPoint(std::clamp(cursor_.x() + step.x(), 0, kIconSide - 1),
                     std::clamp(cursor_.y() + step.y(), 0, kIconSide - 1));
    status_->setText(tr("Pixel %1, %2").arg(cursor_.x()).arg(cursor_.y()));
    continueStroke(cursor_);
    canvas_->update();
}

// For the Line tool, Space at (2, 2) starts the line, arrows move the cursor to (8, 5) and Space
// again ends it there; one-cell tools press and release at once.
void PixelEditor::applyAtCursor(bool black) {
    if (inStroke()) {
        endStroke(cursor_); // the second press of a tool of two ends
        return;
    }
    beginStroke(cursor_, black);
    // Nothing began, for example when white is asked of a tool that does not draw with the right
    // button.
    if (!inStroke()) {
        return;
    }
    if (currentTool().twoEnded()) {
        status_->setText(
            tr("Move to the other end and press %1 again").arg(black ? tr("Space") : tr("Delete")));
    } else {
        endStroke(cursor_);
    }
}

void PixelEditor::undo() {
    if (drawing_->stroke() != nullptr) {
        drawing_->cancelStroke(); // what is under way goes first
        return;
    }
    drawing_->undoStack().undo();
}

void PixelEditor::redo() {
    if (drawing_->stroke() != nullptr) {
        return; // the text being typed stays; keeping it will end what there was to redo
    }
    drawing_->undoStack().redo();
}

void PixelEditor::invert() {
    finishStroke();
    // Uses picture() with the floating pixels laid in, matching what change drops into the base
    // before recording.
    QImage after = drawing_->picture();
    after.invertPixels();
    drawing_->change(tr("Invert"), after);
}

void PixelEditor::flipHorizontally() {
    finishStroke();
    drawing_->change(tr("Flip horizontally"), drawing_->picture().mirrored(true, false));
}

void PixelEditor::flipVertically() {
    finishStroke();
    drawing_->change(tr("Flip vertically"), drawing_->picture().mirrored(false, true));
}

void PixelEditor::rotate() {
    finishStroke();
    drawing_->change(tr("Rotate"), pixelshapes::rotated(drawing_->picture()));
}

void PixelEditor::shift(int dx, int dy) {
    finishStroke();
    drawing_->change(tr("Shift"), pixelshapes::shifted(drawing_->picture(), dx, dy));
}

void PixelEditor::clear() {
    finishStroke();
    drawing_->change(tr("Clear"), pixelshapes::blank());
}

void PixelEditor::copy() const {
    const QImage selected = drawing_->selectedPixels();
    // With nothing selected, the whole picture goes to the clipboard.
    QApplication::clipboard()->setImage(selected.isNull() ? drawing_->picture() : selected);
}

void PixelEditor::cut() {
    // With nothing selected, cut does nothing, unlike copy.
    if (drawing_->selection().isEmpty()) {
        return;
    }
    finishStroke();
    // Copies before deleting, since deleting clears the selection that copy reads.
    copy();
    drawing_->deleteSelection(tr("Cut"));
}

void PixelEditor::deleteSelection() {
    finishStroke();
    drawing_->deleteSelection(tr("Delete selection"));
}

void PixelEditor::selectAll() {
    // The Selection tool is set first, because setTool with any other tool would drop the
    // selection.
    setTool(Tool::Selection);
    drawing_->select(QRect(0, 0, kIconSide, kIconSide));
}

void PixelEditor::paste() {
    const QImage picture = QApplication::clipboard()->image();
    if (picture.isNull()) {
        status_->setText(tr("The clipboard holds no picture."));
        return;
    }
    QImage pixels =
        pixelshapes::pureBlackOf(picture, picture.size().boundedTo(QSize(kIconSide, kIconSide)));
    // A picture larger than the icon in either direction goes through the icon dialog; an answer
    // other than Cancelled or Made keeps the pixels from above.
    if (picture.width() > kIconSide || picture.height() > kIconSide) {
        using Answer = UserDialogs::IconMaking::Answer;
        const UserDialogs::IconMaking made =
            dialogs_ != nullptr ? dialogs_->makeIcon({}, picture) : UserDialogs::IconMaking{};
        if (made.answer == Answer::Cancelled) {
            return;
        }
        if (made.answer == Answer::Made) {
            pixels = pixelshapes::pureBlackOf(made.icon);
        }
    }
    setTool(Tool::Selection);
    // The pasted pixels float at the top-left, selected, ready to be moved or dropped.
    drawing_->pasteFloating(pixels, QPoint(0, 0), tr("Paste"));
}

int PixelEditor::zoom() const {
    return canvas_->cellSide();
}

void PixelEditor::showZoom(int cellSide) {
    // Every zoom, fitted ones included, stays within 2 to 64.
    cellSide = std::clamp(cellSide, kSmallestZoom, kLargestZoom);
    canvas_->setCellSide(cellSide);
    // Blocked so that the box's valueChanged does not call setZoom and switch fitting off.
    const QSignalBlocker blocker(zoomBox_);
    zoomBox_->setValue(cellSide);
}

void PixelEditor::setZoom(int cellSide) {
    // Any chosen zoom ends fitting; the button is unchecked without emitting toggled.
    fitting_ = false;
    {
        const QSignalBlocker blocker(fitButton_);
        fitButton_->setChecked(false);
    }
    showZoom(cellSide);
}

void PixelEditor::zoomIn() {
    zoomAt(1, canvas_->rect().center());
}

void PixelEditor::zoomOut() {
    zoomAt(-1, canvas_->rect().center());
}

void PixelEditor::zoomAt(int steps, QPoint position) {
    int side = zoom();
    for (; steps > 0; --steps) {
        // upper_bound finds the first step above side, so 17 from the font goes to 20; at 64 it
        // stays at 64.
        const auto next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), side);
        side = next != kZoomSteps.end() ? *next : kLargestZoom;
    }
    for (; steps < 0; ++steps) {
        // The step just below side: 17 goes to 16, and 2 stays 2.
        const auto next = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), side);
        side = next != kZoomSteps.begin() ? *(next - 1) : kSmallestZoom;
    }
    if (side == zoom()) {
        return;
    }
    // The same point of the icon stays under position.
    const QPoint inViewport = canvas_->mapTo(canvasArea_->viewport(), position);
    // Going from 8 to 10 with the mouse at canvas x 80 maps it to 100; scrolling to 100 minus its
    // viewport x keeps the same cell under the mouse.
    const double scale = static_cast<double>(side) / zoom();
    setZoom(side);
    canvasArea_->horizontalScrollBar()->setValue(static_cast<int>(position.x() * scale) -
                                                 inViewport.x());
    canvasArea_->verticalScrollBar()->setValue(static_cast<int>(position.y() * scale) -
                                               inViewport.y());
}

void PixelEditor::fitToWindow() {
    fitting_ = true;
    {
        const QSignalBlocker blocker(fitButton_);
        fitButton_->setChecked(true);
    }
    applyFit();
}

void PixelEditor::applyFit() {
    const QSize room = canvasArea_->maximumViewportSize();
    // The room without scroll bars, divided by kIconSide in whole pixels, then clamped by
    // showZoom.
    showZoom(std::min(room.width(), room.height()) / kIconSide);
}

bool PixelEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == canvasArea_ && event->type() == QEvent::Resize && fitting_) {
        applyFit();
    }
    return QDialog::eventFilter(watched, event);
}

void PixelEditor::reject() {
    // An unchanged drawing, or no dialogs to ask with, closes at once.
    if (!drawing_->isChanged() || dialogs_ == nullptr) {
        QDialog::reject();
        return;
    }
    switch (dialogs_->askClosingDrawing()) {
    case UserDialogs::ClosingDrawing::KeepDrawing:
        return;
    case UserDialogs::ClosingDrawing::Discard:
        QDialog::reject();
        return;
    case UserDialogs::ClosingDrawing::Use:
        // Any stroke, such as typed text, is finished so that it is part of the picture accepted.
        finishStroke();
        accept();
        return;
    }
}
