/*
 * Paints the canvas's image into a fixed square widget without smoothing, and turns a left click
 * or an unmodified Space into magnifyRequested. While it has focus it switches its parent's
 * background role to Highlight, and back to Window when focus leaves.
 */
#include "IconCanvasWidget.h"

#include "IconBitmap.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

IconCanvasWidget::IconCanvasWidget(QWidget* parent) : QWidget(parent) {
    setFixedSize(kIconSide, kIconSide);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // StrongFocus takes focus by Tab as well as by click, which the Space shortcut needs.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Click or press Space to magnify"));
}

void IconCanvasWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Off, so that scaling to a high-density screen repeats pixels instead of blurring them.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, kIconSide, kIconSide), canvas_.image());
}

void IconCanvasWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit magnifyRequested();
        return;
    }
    QWidget::mousePressEvent(event);
}

void IconCanvasWidget::keyPressEvent(QKeyEvent* event) {
    // Space with Shift, Ctrl or any other modifier falls through to the base handler.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        emit magnifyRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The picture fills the widget, so the focus shows on the frame's margin around it.
void IconCanvasWidget::focusInEvent(QFocusEvent* event) {
    if (parentWidget() != nullptr) {
        parentWidget()->setBackgroundRole(QPalette::Highlight);
    }
    QWidget::focusInEvent(event);
}

void IconCanvasWidget::focusOutEvent(QFocusEvent* event) {
    if (parentWidget() != nullptr) {
        parentWidget()->setBackgroundRole(QPalette::Window);
    }
    QWidget::focusOutEvent(event);
}
