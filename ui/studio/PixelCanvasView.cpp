/*
 * Paints the drawing magnified and turns mouse, wheel and key input into cells for the editor.
 * Each paint draws the whole picture through the magnifier, then the grid, the hovered cell, the
 * stroke's box, the selection outline and, with focus, the keyboard cursor, in that order, so
 * later marks lie on top. Presses, drags and releases reach the editor's stroke calls as cells
 * clamped to the icon, and keys reach canvasKey first. The view keeps no picture of its own: it
 * reads the drawing on each paint and repaints whenever the drawing emits changed.
 */
#include "PixelCanvasView.h"

#include "IconBitmap.h"
#include "IconMagnifier.h"
#include "PixelDrawing.h"
#include "PixelEditor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Below this side a grid would hide the cells.
constexpr int kSmallestGridCell = 4;

} // namespace

PixelCanvasView::PixelCanvasView(PixelEditor& editor, const PixelDrawing& drawing, QWidget* parent)
    : QWidget(parent), editor_(editor), drawing_(drawing) {
    setFocusPolicy(Qt::StrongFocus);
    // The picture is drawn over the whole rect on every paint, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events come even with no button down, so the hovered cell follows the mouse.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    // Fixes the widget's size from the starting cellSide_ before the editor sets its own.
    setCellSide(cellSide_);
    // Any change to the model repaints the whole canvas; qOverload picks the update() that takes
    // no arguments.
    connect(&drawing_, &PixelDrawing::changed, this, qOverload<>(&QWidget::update));
}

void PixelCanvasView::setCellSide(int side) {
    cellSide_ = side;
    // A fixed size means the scroll area scrolls the canvas rather than stretching it, so widget
    // pixels divide evenly into cells.
    setFixedSize(sizeHint());
    update();
}

void PixelCanvasView::setGridShown(bool shown) {
    gridShown_ = shown;
    update();
}

QSize PixelCanvasView::sizeHint() const {
    return {kIconSide * cellSide_, kIconSide * cellSide_};
}

QPoint PixelCanvasView::cellAt(QPointF position) const {
    // With side 8, x = 37.5 gives column 4; x = -3 and x = 500 clamp to columns 0 and kIconSide -
    // 1, so a drag past the edge keeps drawing on the edge cells.
    return {std::clamp(static_cast<int>(std::floor(position.x() / cellSide_)), 0, kIconSide - 1),
            std::clamp(static_cast<int>(std::floor(position.y() / cellSide_)), 0, kIconSide - 1)};
}

QRect PixelCanvasView::cellsRect(const QRect& cells) const {
    // Scales cells to widget pixels: with side 8, the single cell (2, 3) becomes the 8 x 8 rect at
    // (16, 24).
    return {cells.topLeft() * cellSide_, cells.size() * cellSide_};
}

void PixelCanvasView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // drawImage stretches the icon-sized image over the widget, so each icon pixel becomes a
    // cellSide_ square.
    painter.drawImage(rect(), IconMagnifier::onScreen(drawing_.picture()));
    if (gridShown_ && cellSide_ >= kSmallestGridCell) {
        // On the last row and column of every cell but the outer ones, as the magnifier draws it.
        painter.setPen(QColor(IconMagnifier::kGridColour));
        for (int i = 1; i < kIconSide; ++i) {
            // With side 8 the first lines fall at x = 7 and y = 7, so each cell's first pixels
            // stay uncovered.
            const int at = i * cellSide_ - 1;
            painter.drawLine(at, 0, at, height() - 1);
            painter.drawLine(0, at, width() - 1, at);
        }
    }
    const QColor highlight = palette().color(QPalette::Highlight);
    if (hovered_) {
        QColor fill = highlight;
        // Translucent, so the cell's own black or white still shows through.
        fill.setAlpha(90);
        painter.fillRect(cellsRect(QRect(*hovered_, QSize(1, 1))), fill);
    }
    if (const PixelDrawing::Stroke* stroke = drawing_.stroke(); stroke && !stroke->box.isNull()) {
        painter.setPen(QPen(highlight, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // Inset by one at the right and bottom, so the one-pixel outline stays inside the box's
        // cells.
        painter.drawRect(cellsRect(stroke->box).adjusted(0, 0, -1, -1));
    }
    if (!drawing_.selection().isEmpty()) {
        // Marching ants at rest: white under black dashes, seen on ink and screen alike.
        const QRect outline = cellsRect(drawing_.selection()).adjusted(0, 0, -1, -1);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(outline);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(outline);
    }
    if (hasFocus()) {
        painter.setPen(QPen(highlight, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(
            cellsRect(QRect(editor_.cursorCell(), QSize(1, 1))).adjusted(1, 1, -1, -1));
    }
}

void PixelCanvasView::mousePressEvent(QMouseEvent* event) {
    // Left draws black and right white; the bool passed on tells the editor which.
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        return;
    }
    // A second button pressed during a held stroke does not start another one.
    if (!editor_.inStroke()) {
        editor_.beginStroke(cellAt(event->position()), event->button() == Qt::LeftButton);
    }
}

void PixelCanvasView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    // The hover clears outside the rect, but a stroke under way still follows the mouse to the
    // nearest edge cell.
    hover(rect().contains(p.toPoint()) ? std::optional(cellAt(p)) : std::nullopt);
    if (editor_.inStroke()) {
        editor_.continueStroke(cellAt(p));
    }
}

void PixelCanvasView::mouseReleaseEvent(QMouseEvent* event) {
    // Checks the buttons still down after the release, so letting go of one of two held buttons
    // keeps the stroke going.
    if (editor_.inStroke() && (event->buttons() & (Qt::LeftButton | Qt::RightButton)) == 0) {
        editor_.endStroke(cellAt(event->position()));
    }
}

void PixelCanvasView::leaveEvent(QEvent*) {
    hover(std::nullopt);
}

void PixelCanvasView::hover(std::optional<QPoint> cell) {
    // The same cell again causes no repaint and no signal.
    if (cell == hovered_) {
        return;
    }
    // Only the cells whose look changes: the mouse crosses them often.
    for (const std::optional<QPoint>& changed : {hovered_, cell}) {
        if (changed) {
            update(cellsRect(QRect(*changed, QSize(1, 1))));
        }
    }
    hovered_ = cell;
    emit hoveredCellChanged();
}

void PixelCanvasView::wheelEvent(QWheelEvent* event) {
    // Notches of 120, gathered from the finer steps touchpads send.
    wheelAngle_ += event->angleDelta().y();
    // Touchpad deltas of 40 add up to one step on the third event; -130 gives -1 step and carries
    // -10, since integer division truncates toward zero.
    const int steps = wheelAngle_ / 120;
    if (steps != 0) {
        wheelAngle_ -= steps * 120;
        emit zoomRequested(steps, event->position().toPoint());
    }
    event->accept();
}

void PixelCanvasView::keyPressEvent(QKeyEvent* event) {
    // Keys the editor declines go to QWidget, which passes them up to the dialog.
    if (!editor_.canvasKey(*event)) {
        QWidget::keyPressEvent(event);
    }
}

// Repainting on focus gain and loss shows and hides the keyboard cursor.
void PixelCanvasView::focusInEvent(QFocusEvent*) {
    update();
}

void PixelCanvasView::focusOutEvent(QFocusEvent*) {
    update();
}
