/*
 * Draws an icon canvas as the calculator would show it, at one screen pixel per icon pixel. A left
 * click or Space emits magnifyRequested, and focus changes tint the parent frame, since the
 * picture fills the whole widget.
 */
#include "IconCanvasWidget.h"

#include "IconBitmap.h"
#include "IconMagnifier.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

IconCanvasWidget::IconCanvasWidget(QWidget* parent) : QWidget(parent) {
    // The widget is exactly the icon's size, so paintEvent covers every pixel.
    setFixedSize(kIconSide, kIconSide);
    // Every pixel is painted, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Strong focus lets Tab and clicks reach the widget so Space can magnify.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tr("Click or press Space to magnify"));
    // An empty name gives screen readers the plain description.
    setIconName({});
}

void IconCanvasWidget::setIconName(const QString& name) {
    const QString what = tr("Icon picture, 22 x 22");
    setAccessibleName(name.isEmpty() ? what : tr("%1: %2").arg(what, name));
}

// What the calculator will show: its pure black pixels as ink, every other one as the screen.
void IconCanvasWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Smoothing is off so pixels stay sharp on high-density screens.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, kIconSide, kIconSide), IconMagnifier::onScreen(canvas_.image()));
}

void IconCanvasWidget::mousePressEvent(QMouseEvent* event) {
    // A left press is consumed here, and other buttons go to the base class.
    if (event->button() == Qt::LeftButton) {
        emit magnifyRequested();
        return;
    }
    QWidget::mousePressEvent(event);
}

void IconCanvasWidget::keyPressEvent(QKeyEvent* event) {
    // Space counts only without modifiers, so shortcuts using it pass on.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        emit magnifyRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The picture fills the widget, so the focus shows on the frame's margin around it.
void IconCanvasWidget::focusInEvent(QFocusEvent* event) {
    if (parentWidget() != nullptr) {
        // The parent's background role is what the frame's margin shows, and focusOutEvent sets it
        // back to the window colour.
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
