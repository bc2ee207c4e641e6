#pragma once

#include "QImageIconCanvas.h"

#include <QString>
#include <QWidget>

// Shows a 22 x 22 icon canvas at its top-left corner, pixel for pixel, scaled without smoothing
// on a high-density screen. A click, or Space while it has the focus, asks for a magnified view;
// while it has the focus, the frame around it shows the highlight colour.
class IconCanvasWidget : public QWidget {
    Q_OBJECT
public:
    explicit IconCanvasWidget(QWidget* parent);

    QImageIconCanvas& canvas() { return canvas_; }
    const QImageIconCanvas& canvas() const { return canvas_; }
    // Call after drawing on the canvas.
    void refresh() { update(); }
    // Names the picture for screen readers after the icon it shows (none: empty).
    void setIconName(const QString& name);

signals:
    void magnifyRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QImageIconCanvas canvas_;
};
