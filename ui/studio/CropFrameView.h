#pragma once

#include <QFrame>
#include <QImage>
#include <QPointF>
#include <QRectF>

// The picture an icon is made of, fitted into a square on white, with the part the icon shows
// outlined. A steerable frame (Fill's crop) is dragged with the mouse or moved with the arrow
// keys, and zoomed with the wheel or + and -; the view only reports these, in fractions of the
// picture, and the owner decides where the frame goes.
class CropFrameView : public QFrame {
    Q_OBJECT
public:
    // side: the square the picture is fitted into, inside the frame's border.
    CropFrameView(int side, QWidget* parent);

    // The picture, already fitted into the square; a null picture shows nothing.
    void setPicture(const QImage& thumbnail);
    // The part the icon shows, in fractions of the picture's width and height; empty for none.
    void setShownPart(const QRectF& part, bool steerable);

    QRectF shownPart() const { return part_; }
    bool isSteerable() const { return steerable_; }
    // Where the picture and the outlined part lie in the widget.
    QRect pictureRect() const;
    QRect shownRect() const;

signals:
    // A drag starts, or a key moves the frame: later offsets count from here.
    void frameGrabbed();
    // The frame's offset since frameGrabbed(), in fractions of the picture.
    void frameDragged(QPointF offset);
    // Closer (positive) or farther, in steps of the wheel's notches.
    void frameZoomed(int steps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointF toFraction(QPointF offset) const;

    int side_;
    QImage thumbnail_;
    QRectF part_;
    bool steerable_ = false;
    bool dragging_ = false;
    QPointF grabbedAt_;
    int wheelRemainder_ = 0;
};
