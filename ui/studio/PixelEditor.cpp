#include "PixelEditor.h"

#include "IconBitmap.h"
#include "IconMagnifier.h"
#include "UserDialogs.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
const QRect kIconRect(0, 0, kIconSide, kIconSide);

QImage blankIcon() {
    QImage image(kIconSide, kIconSide, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

// Only pure black counts, as on the calculator; transparency and every other colour are white.
QImage pureBlackOf(const QImage& picture) {
    QImage icon = blankIcon();
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < std::min(kIconSide, argb.height()); ++y) {
        for (int x = 0; x < std::min(kIconSide, argb.width()); ++x) {
            if (argb.pixel(x, y) == kBlack) {
                icon.setPixel(x, y, kBlack);
            }
        }
    }
    return icon;
}

void plotLine(QImage& image, QPoint from, QPoint to, QRgb colour) {
    // Bresenham's: every cell the line crosses, no gaps at any slope.
    int x = from.x(), y = from.y();
    const int dx = std::abs(to.x() - x), dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1, sy = y < to.y() ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        if (kIconRect.contains(x, y)) {
            image.setPixel(x, y, colour);
        }
        if (x == to.x() && y == to.y()) {
            return;
        }
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void plotRectangle(QImage& image, QPoint a, QPoint b, QRgb colour, bool filled) {
    const QRect r(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                  QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const bool edge = x == r.left() || x == r.right() || y == r.top() || y == r.bottom();
            if ((filled || edge) && kIconRect.contains(x, y)) {
                image.setPixel(x, y, colour);
            }
        }
    }
}

void floodFill(QImage& image, QPoint start, QRgb colour) {
    const QRgb from = image.pixel(start);
    if (from == colour) {
        return;
    }
    std::vector<QPoint> pending{start};
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        if (!kIconRect.contains(p) || image.pixel(p) != from) {
            continue;
        }
        image.setPixel(p, colour);
        pending.insert(pending.end(),
                       {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
}

// One stroke or whole-picture action: the picture before and after it.
class DrawingCommand : public QUndoCommand {
public:
    DrawingCommand(const QString& text, QImage before, QImage after,
                   std::function<void(const QImage&)> show)
        : QUndoCommand(text), before_(std::move(before)), after_(std::move(after)),
          show_(std::move(show)) {}
    void undo() override { show_(before_); }
    void redo() override { show_(after_); }

private:
    QImage before_;
    QImage after_;
    std::function<void(const QImage&)> show_;
};

} // namespace

// The magnified picture: one kScale-pixel cell per icon pixel, the keyboard cursor outlined
// while the grid has the focus.
class PixelEditor::Grid : public QWidget {
public:
    explicit Grid(PixelEditor* editor) : QWidget(editor), editor_(editor) {
        setObjectName(QStringLiteral("pixelGrid"));
        setAccessibleName(tr("Icon pixels"));
        setFixedSize(kIconSide * kScale, kIconSide * kScale);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setCursor(Qt::CrossCursor);
    }
    QImage shown;
    void display(const QImage& image) {
        shown = image;
        magnified_ = IconMagnifier::magnify(image);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, magnified_);
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            const QPoint c = editor_->cursorCell() * kScale;
            painter.drawRect(QRect(c, QSize(kScale, kScale)).adjusted(1, 1, -1, -1));
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
            return;
        }
        if (!editor_->inStroke()) {
            editor_->beginStroke(cellAt(event), event->button() == Qt::LeftButton);
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (editor_->inStroke()) {
            editor_->continueStroke(cellAt(event));
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (editor_->inStroke() && (event->buttons() & (Qt::LeftButton | Qt::RightButton)) == 0) {
            editor_->endStroke(cellAt(event));
        }
    }
    void keyPressEvent(QKeyEvent* event) override {
        const QPoint step = event->key() == Qt::Key_Left    ? QPoint(-1, 0)
                            : event->key() == Qt::Key_Right ? QPoint(1, 0)
                            : event->key() == Qt::Key_Up    ? QPoint(0, -1)
                            : event->key() == Qt::Key_Down  ? QPoint(0, 1)
                                                            : QPoint();
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        if (!step.isNull() && mods == Qt::ShiftModifier) {
            editor_->moveCursor(step);
        } else if (!step.isNull() && mods == Qt::NoModifier) {
            editor_->shift(step.x(), step.y());
        } else if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Delete ||
                    event->key() == Qt::Key_Backspace) &&
                   mods == Qt::NoModifier) {
            editor_->applyAtCursor(event->key() == Qt::Key_Space);
        } else {
            QWidget::keyPressEvent(event);
        }
    }
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }

private:
    static QPoint cellAt(const QMouseEvent* event) {
        // Whole cells: QPoint's own division rounds.
        const QPoint p = event->position().toPoint();
        return {std::clamp(p.x() / kScale, 0, kIconSide - 1),
                std::clamp(p.y() / kScale, 0, kIconSide - 1)};
    }
    PixelEditor* editor_;
    QImage magnified_;
};

PixelEditor::PixelEditor(QWidget* parent, UserDialogs* dialogs)
    : QDialog(parent), dialogs_(dialogs), drawing_(blankIcon()) {
    setObjectName(QStringLiteral("PixelEditor"));
    setWindowTitle(tr("Draw an icon"));
    undo_ = new QUndoStack(this);
    grid_ = new Grid(this);
    grid_->display(drawing_);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("editorStatus"));
    status_->setAccessibleName(tr("Status"));
    status_->setTextFormat(Qt::PlainText);
    status_->setText(tr("Left button: black, right button: white"));

    auto makeButton = [this](const QString& caption, const char* name, const QString& tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
        b->setToolTip(tip);
        b->setAutoDefault(false);
        return b;
    };
    tools_ = new QButtonGroup(this);
    tools_->setExclusive(true);
    auto* toolBox = new QGroupBox(tr("Tool"), this);
    auto* toolLayout = new QVBoxLayout(toolBox);
    const std::pair<Tool, QPushButton*> toolButtons[] = {
        {Tool::Pencil, makeButton(tr("&Pencil"), "pencilTool", tr("Draws pixel by pixel"))},
        {Tool::Line, makeButton(tr("&Line"), "lineTool", tr("A straight line"))},
        {Tool::Rectangle,
         makeButton(tr("&Rectangle"), "rectangleTool", tr("A rectangle's outline"))},
        {Tool::FilledRectangle,
         makeButton(tr("Filled rec&tangle"), "filledRectangleTool", tr("A filled rectangle"))},
        {Tool::Fill, makeButton(tr("&Fill"), "fillTool", tr("Fills an area of one colour"))},
    };
    for (const auto& [tool, button] : toolButtons) {
        button->setCheckable(true);
        tools_->addButton(button, static_cast<int>(tool));
        toolLayout->addWidget(button);
    }
    tools_->button(static_cast<int>(Tool::Pencil))->setChecked(true);
    connect(tools_, &QButtonGroup::idClicked, this,
            [this](int id) { setTool(static_cast<Tool>(id)); });

    auto* pictureBox = new QGroupBox(tr("Picture"), this);
    auto* pictureLayout = new QGridLayout(pictureBox);
    const std::pair<QPushButton*, void (PixelEditor::*)()> actions[] = {
        {makeButton(tr("In&vert"), "invertButton", tr("Black turns white and white black")),
         &PixelEditor::invert},
        {makeButton(tr("Flip &horizontally"), "flipHorizontalButton", tr("Mirrors left and right")),
         &PixelEditor::flipHorizontally},
        {makeButton(tr("Flip verticall&y"), "flipVerticalButton", tr("Mirrors top and bottom")),
         &PixelEditor::flipVertically},
        {makeButton(tr("R&otate"), "rotateButton", tr("A quarter turn clockwise")),
         &PixelEditor::rotate},
        {makeButton(tr("Cl&ear"), "clearButton", tr("All white")), &PixelEditor::clear},
        {makeButton(tr("&Copy"), "copyButton", tr("The picture to the clipboard (Ctrl+C)")),
         nullptr},
        {makeButton(tr("P&aste"), "pasteButton", tr("A picture from the clipboard (Ctrl+V)")),
         &PixelEditor::paste},
    };
    int i = 0;
    for (const auto& [button, action] : actions) {
        pictureLayout->addWidget(button, i / 2, i % 2);
        ++i;
        if (action != nullptr) {
            connect(button, &QPushButton::clicked, this, action);
        } else {
            connect(button, &QPushButton::clicked, this, &PixelEditor::copy);
        }
    }
    undoButton_ = makeButton(tr("&Undo"), "undoButton", tr("Ctrl+Z"));
    redoButton_ = makeButton(tr("Re&do"), "redoButton", tr("Ctrl+Shift+Z"));
    pictureLayout->addWidget(undoButton_, i / 2 + 1, 0);
    pictureLayout->addWidget(redoButton_, i / 2 + 1, 1);
    connect(undoButton_, &QAbstractButton::clicked, undo_, &QUndoStack::undo);
    connect(redoButton_, &QAbstractButton::clicked, undo_, &QUndoStack::redo);
    connect(undo_, &QUndoStack::indexChanged, this, &PixelEditor::updateActions);

    auto shortcut = [this](QList<QKeySequence> keys, auto slot) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, slot);
    };
    shortcut({QKeySequence::Undo}, [this] { undo_->undo(); });
    shortcut({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
             [this] { undo_->redo(); });
    shortcut({QKeySequence::Copy}, [this] { copy(); });
    shortcut({QKeySequence::Paste}, [this] { paste(); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(grid_);
    left->addWidget(status_);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(toolBox);
    right->addWidget(pictureBox);
    right->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    grid_->setFocus();
    updateActions();
}

PixelEditor::~PixelEditor() {
    // The stack clears itself as it goes, after this editor is gone.
    undo_->disconnect(this);
}

void PixelEditor::setDrawing(const QImage& picture) {
    undo_->clear();
    drawing_ = pureBlackOf(picture);
    setShown(drawing_);
    updateActions();
}

void PixelEditor::setTool(Tool tool) {
    tool_ = tool;
    tools_->button(static_cast<int>(tool))->setChecked(true);
}

void PixelEditor::setShown(const QImage& image) {
    grid_->display(image);
}

void PixelEditor::change(const QString& text, const QImage& after) {
    if (after == drawing_) {
        return; // nothing to undo
    }
    undo_->push(new DrawingCommand(text, drawing_, after, [this](const QImage& image) {
        drawing_ = image;
        setShown(drawing_);
    }));
}

void PixelEditor::updateActions() {
    undoButton_->setEnabled(undo_->canUndo());
    redoButton_->setEnabled(undo_->canRedo());
}

void PixelEditor::beginStroke(QPoint cell, bool black) {
    stroking_ = true;
    strokeBlack_ = black;
    beforeStroke_ = drawing_;
    anchor_ = last_ = cell;
    applyTool(cell);
}

void PixelEditor::continueStroke(QPoint cell) {
    if (stroking_ && cell != last_) {
        applyTool(cell);
        last_ = cell;
    }
}

void PixelEditor::endStroke(QPoint cell) {
    if (!stroking_) {
        return;
    }
    continueStroke(cell);
    stroking_ = false;
    QImage after = grid_->shown;
    drawing_ = beforeStroke_;
    static const char* const names[] = {QT_TR_NOOP("Pencil"), QT_TR_NOOP("Line"),
                                        QT_TR_NOOP("Rectangle"), QT_TR_NOOP("Filled rectangle"),
                                        QT_TR_NOOP("Fill")};
    change(tr(names[static_cast<int>(tool_)]), after);
    setShown(drawing_);
}

void PixelEditor::applyTool(QPoint cell) {
    const QRgb colour = strokeBlack_ ? kBlack : kWhite;
    QImage image = tool_ == Tool::Pencil ? grid_->shown : beforeStroke_;
    switch (tool_) {
    case Tool::Pencil:
        plotLine(image, last_, cell, colour);
        break;
    case Tool::Line:
        plotLine(image, anchor_, cell, colour);
        break;
    case Tool::Rectangle:
    case Tool::FilledRectangle:
        plotRectangle(image, anchor_, cell, colour, tool_ == Tool::FilledRectangle);
        break;
    case Tool::Fill:
        floodFill(image, cell, colour);
        break;
    }
    setShown(image);
}

void PixelEditor::moveCursor(QPoint step) {
    cursor_ = QPoint(std::clamp(cursor_.x() + step.x(), 0, kIconSide - 1),
                     std::clamp(cursor_.y() + step.y(), 0, kIconSide - 1));
    status_->setText(tr("Pixel %1, %2").arg(cursor_.x()).arg(cursor_.y()));
    if (stroking_) {
        continueStroke(cursor_);
    }
    grid_->update();
}

void PixelEditor::applyAtCursor(bool black) {
    const bool twoEnds =
        tool_ == Tool::Line || tool_ == Tool::Rectangle || tool_ == Tool::FilledRectangle;
    if (stroking_) {
        endStroke(cursor_);
        return;
    }
    beginStroke(cursor_, black);
    if (twoEnds) {
        status_->setText(
            tr("Move to the other end and press %1 again").arg(black ? tr("Space") : tr("Delete")));
    } else {
        endStroke(cursor_);
    }
}

void PixelEditor::invert() {
    QImage after = drawing_;
    after.invertPixels();
    change(tr("Invert"), after);
}

void PixelEditor::flipHorizontally() {
    change(tr("Flip horizontally"), drawing_.mirrored(true, false));
}

void PixelEditor::flipVertically() {
    change(tr("Flip vertically"), drawing_.mirrored(false, true));
}

void PixelEditor::rotate() {
    QImage after = blankIcon();
    for (int y = 0; y < kIconSide; ++y) {
        for (int x = 0; x < kIconSide; ++x) {
            after.setPixel(kIconSide - 1 - y, x, drawing_.pixel(x, y));
        }
    }
    change(tr("Rotate"), after);
}

void PixelEditor::shift(int dx, int dy) {
    // Round the edges, so that shifting back restores every pixel.
    QImage after = blankIcon();
    for (int y = 0; y < kIconSide; ++y) {
        for (int x = 0; x < kIconSide; ++x) {
            after.setPixel((x + dx + kIconSide) % kIconSide, (y + dy + kIconSide) % kIconSide,
                           drawing_.pixel(x, y));
        }
    }
    change(tr("Shift"), after);
}

void PixelEditor::clear() {
    change(tr("Clear"), blankIcon());
}

void PixelEditor::copy() const {
    QApplication::clipboard()->setImage(drawing_);
}

void PixelEditor::paste() {
    const QImage picture = QApplication::clipboard()->image();
    if (picture.isNull()) {
        status_->setText(tr("The clipboard holds no picture."));
        return;
    }
    QImage icon = pureBlackOf(picture);
    if (picture.width() > kIconSide || picture.height() > kIconSide) {
        using Answer = UserDialogs::IconMaking::Answer;
        const UserDialogs::IconMaking made =
            dialogs_ != nullptr ? dialogs_->makeIcon({}, picture) : UserDialogs::IconMaking{};
        if (made.answer == Answer::Cancelled) {
            return;
        }
        if (made.answer == Answer::Made) {
            icon = pureBlackOf(made.icon);
        }
    }
    change(tr("Paste"), icon);
}
