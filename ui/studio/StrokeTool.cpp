/*
 * Runs a pixel tool's press, drag and release as one stroke on a PixelDrawing. Each move redraws
 * through the tool's mark function. Freehand tools draw from the last cell reached onto the
 * current picture. Shapes are drawn anew from the stroke's anchor onto the picture as the stroke
 * found it. Release closes the stroke as one undo step.
 */
#include "StrokeTool.h"

#include "PixelDrawing.h"

StrokeTool::StrokeTool(QString undoText, Kind kind, Mark mark, bool twoEnded,
                       std::optional<QRgb> ink)
    : PixelTool(std::move(undoText)), kind_(kind), mark_(mark), twoEnded_(twoEnded), ink_(ink) {}

void StrokeTool::press(PixelDrawing& drawing, QPoint cell, QRgb ink) {
    drawing.drop();
    // The tool's own ink, such as the eraser's, overrides the ink of the button pressed.
    drawing.beginStroke(cell, ink_.value_or(ink));
    draw(drawing, cell);
}

void StrokeTool::drag(PixelDrawing& drawing, QPoint cell) {
    PixelDrawing::Stroke* stroke = drawing.stroke();
    // Without this check, repeated moves within one cell would redraw for no change.
    if (stroke == nullptr || cell == stroke->last) {
        return;
    }
    draw(drawing, cell);
    stroke->last = cell;
}

void StrokeTool::release(PixelDrawing& drawing, QPoint cell) {
    // The last move is drawn before the stroke is closed, so the release cell is never lost.
    drag(drawing, cell);
    drawing.endStroke(undoText());
}

void StrokeTool::draw(PixelDrawing& drawing, QPoint cell) const {
    const PixelDrawing::Stroke& stroke = *drawing.stroke();
    const bool freehand = kind_ == Kind::Freehand;
    // Starting a shape from the stroke's saved picture wipes its previous outline, so only the
    // latest shape remains.
    QImage image = freehand ? drawing.base() : stroke.before.base;
    mark_(image, freehand ? stroke.last : stroke.anchor, cell, stroke.ink);
    drawing.setBase(image);
}
