#pragma once

#include "PixelTool.h"

// Text in the pixel font: a press places the text's top-left corner (dragging moves it), then
// the keys type it, drawn as it grows. Enter keeps it as one undo step, Escape takes it back,
// Backspace takes back a character and the arrows move it a cell; a press elsewhere, another
// tool or OK keep it too. Characters the font lacks are left out.
class TextTool : public PixelTool {
public:
    explicit TextTool(QString undoText) : PixelTool(std::move(undoText)) {}

    void press(PixelDrawing& drawing, QPoint cell, QRgb ink) override;
    void drag(PixelDrawing& drawing, QPoint cell) override;
    void release(PixelDrawing& drawing, QPoint cell) override;
    bool key(PixelDrawing& drawing, const QKeyEvent& event) override;

private:
    // Draws the stroke's text at its anchor on the picture as the stroke found it.
    static void render(PixelDrawing& drawing);
};
