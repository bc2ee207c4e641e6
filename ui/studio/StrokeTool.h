#pragma once

#include "PixelTool.h"

#include <QImage>

#include <optional>

// The tools that draw cells. A freehand tool (pencil, eraser) draws on what its stroke drew so
// far, from the cell it last reached; a shape (line, rectangle, ellipse, fill) is drawn afresh
// on the picture as the stroke found it, from the stroke's first cell. The whole stroke is one
// undo step.
class StrokeTool : public PixelTool {
public:
    enum class Kind { Freehand, Shape };
    // Draws the tool's mark from one cell to another in ink.
    using Mark = void (*)(QImage& image, QPoint from, QPoint to, QRgb ink);

    // ink, when given, is the tool's own whatever the button (the eraser's white).
    StrokeTool(QString undoText, Kind kind, Mark mark, bool twoEnded,
               std::optional<QRgb> ink = std::nullopt);

    void press(PixelDrawing& drawing, QPoint cell, QRgb ink) override;
    void drag(PixelDrawing& drawing, QPoint cell) override;
    void release(PixelDrawing& drawing, QPoint cell) override;
    bool twoEnded() const override { return twoEnded_; }

private:
    void draw(PixelDrawing& drawing, QPoint cell) const;

    Kind kind_;
    Mark mark_;
    bool twoEnded_;
    std::optional<QRgb> ink_;
};
