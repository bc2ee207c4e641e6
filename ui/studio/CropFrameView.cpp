/*
 * Paints a picture centred in a fixed square, outlines the part the icon uses and dims the rest,
 * and turns mouse, wheel and key input into signals. The view never moves the frame itself.
 * frameGrabbed marks a start, frameDragged gives the total offset from that start in fractions of
 * the picture, frameZoomed gives whole notches, and the owner answers with setShownPart. Input is
 * handled only while the shown part is steerable; otherwise events go to QFrame. pictureRect and
 * shownRect map the picture and the fractional part into widget pixels for painting.
 */
#include "CropFrameView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {

// One notch of a common wheel.
constexpr int kNotch = 120;
// An arrow key moves the frame by this share of its own side.
constexpr double kKeyStep = 0.1;

} // namespace

CropFrameView::CropFrameView(int side, QWidget* parent) : QFrame(parent), side_(side) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The border is added on both sides. With a 2-pixel frame width, the widget is side_ + 4
    // pixels in each direction.
    setFixedSize(side_ + 2 * frameWidth(), side_ + 2 * frameWidth());
    // Stays out of Tab order until setShownPart makes the frame steerable.
    setFocusPolicy(Qt::NoFocus);
}

void CropFrameView::setPicture(const QImage& thumbnail) {
    thumbnail_ = thumbnail;
    update();
}

void CropFrameView::setShownPart(const QRectF& part, bool steerable) {
    part_ = part;
    steerable_ = steerable;
    // Only a frame that moves needs the keyboard; otherwise Tab passes by.
    setFocusPolicy(steerable ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(steerable ? Qt::OpenHandCursor : Qt::ArrowCursor);
    update();
}

QRect CropFrameView::pictureRect() const {
    const QRect inside = contentsRect();
    const QSize size = thumbnail_.size();
    // Integer halves of the spare room centre the picture. Example: 132 pixels of inside and a
    // 100-pixel thumbnail put its left edge 16 pixels in.
    return {inside.topLeft() +
                QPoint((inside.width() - size.width()) / 2, (inside.height() - size.height()) / 2),
            size};
}

QRect CropFrameView::shownRect() const {
    const QRect picture = pictureRect();
    if (part_.isEmpty() || picture.isEmpty()) {
        return {};
    }
    // Example: part (0.25, 0, 0.5, 1) on a 100×80 picture at (16, 26) gives x 41, width 50 and
    // height 80.
    const QRectF shown(picture.x() + part_.x() * picture.width(),
                       picture.y() + part_.y() * picture.height(), part_.width() * picture.width(),
                       part_.height() * picture.height());
    // Rounds outward, so a fractional edge never cuts into the shown part.
    return shown.toAlignedRect();
}

void CropFrameView::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(contentsRect(), Qt::white);
    if (thumbnail_.isNull()) {
        return;
    }
    painter.drawImage(pictureRect().topLeft(), thumbnail_);
    const QRect shown = shownRect();
    // A part that covers the whole picture (for instance zoom 1 on a square picture) is left
    // without an outline.
    if (shown.isEmpty() || shown.contains(pictureRect())) {
        return; // the whole picture: nothing to outline
    }
    // What the icon leaves out is dimmed; the frame is drawn twice so that it shows on any picture.
    QRegion outside = QRegion(pictureRect()).subtracted(QRegion(shown));
    for (const QRect& r : outside) {
        // Translucent white (alpha 140 of 255) lightens the parts the icon drops but leaves them
        // visible.
        painter.fillRect(r, QColor(255, 255, 255, 140));
    }
    // Shrunk by one pixel so that the 1-pixel pen stays inside the shown rectangle.
    const QRect line = shown.adjusted(0, 0, -1, -1);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawRect(line);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
    painter.drawRect(line);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        // A dotted rectangle inset from the edge shows that the view has the keyboard focus.
        painter.drawRect(contentsRect().adjusted(1, 1, -2, -2));
    }
}

QPointF CropFrameView::toFraction(QPointF offset) const {
    const QRect picture = pictureRect();
    // The max(1, …) keeps an empty picture from dividing by zero. Example: a 20-pixel drag across
    // a 100-pixel-wide picture gives 0.2.
    return {offset.x() / std::max(1, picture.width()), offset.y() / std::max(1, picture.height())};
}

void CropFrameView::mousePressEvent(QMouseEvent* event) {
    if (!steerable_ || event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    // Kept in widget coordinates; each later move is measured from this point.
    grabbedAt_ = event->position();
    setCursor(Qt::ClosedHandCursor);
    // Tells the owner to remember where the frame was before the drag.
    emit frameGrabbed();
}

void CropFrameView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        QFrame::mouseMoveEvent(event);
        return;
    }
    // The offset is the total since the press, not a change per move, so rounding errors from many
    // moves never add up.
    emit frameDragged(toFraction(event->position() - grabbedAt_));
}

void CropFrameView::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    // steerable_ may have changed during the drag, so the cursor follows its current value.
    setCursor(steerable_ ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void CropFrameView::wheelEvent(QWheelEvent* event) {
    if (!steerable_) {
        QFrame::wheelEvent(event);
        return;
    }
    // Touchpads send fractions of a notch: they add up.
    wheelRemainder_ += event->angleDelta().y();
    const int steps = wheelRemainder_ / kNotch;
    // Integer division truncates toward zero. Example: two touchpad events of 60 make one step. A
    // single −60 makes no step and keeps −60 for the next event.
    wheelRemainder_ -= steps * kNotch;
    if (steps != 0) {
        emit frameZoomed(steps);
    }
    event->accept();
}

void CropFrameView::keyPressEvent(QKeyEvent* event) {
    if (!steerable_) {
        QFrame::keyPressEvent(event);
        return;
    }
    QPointF step;
    switch (event->key()) {
    case Qt::Key_Left:
        // The step is a tenth of the frame's own width. Example: a frame half the picture wide
        // moves 0.05 of the picture.
        step = {-part_.width() * kKeyStep, 0};
        break;
    case Qt::Key_Right:
        step = {part_.width() * kKeyStep, 0};
        break;
    case Qt::Key_Up:
        step = {0, -part_.height() * kKeyStep};
        break;
    case Qt::Key_Down:
        step = {0, part_.height() * kKeyStep};
        break;
    case Qt::Key_Plus:
    // Equal also zooms in, so the unshifted key next to minus works as plus.
    case Qt::Key_Equal:
        emit frameZoomed(1);
        return;
    case Qt::Key_Minus:
        emit frameZoomed(-1);
        return;
    default:
        QFrame::keyPressEvent(event);
        return;
    }
    // The grab comes first, so the step counts from where the frame stands now.
    emit frameGrabbed();
    emit frameDragged(step);
}
