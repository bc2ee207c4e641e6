#pragma once

#include "PixelTool.h"

// The rectangular selection: dragging from a cell outside the selection marks a new one (dropping
// what floated); dragging from inside it lifts the selected pixels and moves them, floating over
// the picture until they are dropped. Each move is one undo step; marking is none.
class SelectionTool : public PixelTool {
public:
    explicit SelectionTool(QString undoText) : PixelTool(std::move(undoText)) {}

    void press(PixelDrawing& drawing, QPoint cell, QRgb ink) override;
    void drag(PixelDrawing& drawing, QPoint cell) override;
    void release(PixelDrawing& drawing, QPoint cell) override;
    bool twoEnded() const override { return true; }
    bool drawsWithRightButton() const override { return false; }
};
