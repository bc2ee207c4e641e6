#pragma once

#include <QWidget>

#include <optional>

class PixelEditor;
class PixelDrawing;

// The pixel editor's canvas: the drawing magnified, one square cell per icon pixel in the
// calculator's colours, with the grid between cells, the selection's outline, the outline of
// the text being typed, the cell under the mouse and the keyboard's cursor. It only paints,
// zooms and forwards: mouse and keys go to the editor, in cells.
class PixelCanvasView : public QWidget {
    Q_OBJECT
public:
    PixelCanvasView(PixelEditor& editor, const PixelDrawing& drawing, QWidget* parent);

    // The side of one cell, in pixels.
    int cellSide() const { return cellSide_; }
    void setCellSide(int side);
    void setGridShown(bool shown);
    // The cell under the mouse, if the mouse is over one.
    std::optional<QPoint> hoveredCell() const { return hovered_; }

    QSize sizeHint() const override;

signals:
    void hoveredCellChanged();
    // The wheel turned by steps notches (up is positive) with the mouse at position.
    void zoomRequested(int steps, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The cell at position; cells beyond the edges are the nearest edge cells.
    QPoint cellAt(QPointF position) const;
    QRect cellsRect(const QRect& cells) const;
    void hover(std::optional<QPoint> cell);

    PixelEditor& editor_;
    const PixelDrawing& drawing_;
    int cellSide_ = 8;
    bool gridShown_ = true;
    std::optional<QPoint> hovered_;
    int wheelAngle_ = 0;
};
