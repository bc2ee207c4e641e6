#pragma once

#include "QImageIconCanvas.h"

#include <QWidget>

// Shows a 22 x 22 icon canvas at its top-left corner, pixel for pixel, scaled without smoothing
// on a high-density screen.
class IconCanvasWidget : public QWidget {
public:
    explicit IconCanvasWidget(QWidget* parent);

    QImageIconCanvas& canvas() { return canvas_; }
    // Call after drawing on the canvas.
    void refresh() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImageIconCanvas canvas_;
};
