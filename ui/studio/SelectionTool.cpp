/*
 * A press inside the selection starts a move, keeping the selection's top-left as origin. A press
 * elsewhere drops anything floating and marks a one-cell selection that dragging grows.
 */
#include "SelectionTool.h"

#include "PixelDrawing.h"
#include "PixelShapes.h"

void SelectionTool::press(PixelDrawing& drawing, QPoint cell, QRgb ink) {
    if (drawing.selection().contains(cell)) {
        PixelDrawing::Stroke& stroke = drawing.beginStroke(cell, ink);
        stroke.movesSelection = true;
        stroke.origin = drawing.selection().topLeft();
        return;
    }
    drawing.drop();
    drawing.beginStroke(cell, ink);
    drawing.select(QRect(cell, cell));
}

void SelectionTool::drag(PixelDrawing& drawing, QPoint cell) {
    PixelDrawing::Stroke* stroke = drawing.stroke();
    if (stroke == nullptr || cell == stroke->last) {
        return;
    }
    stroke->last = cell;
    if (stroke->movesSelection) {
        drawing.lift();
        // The pixels go to origin plus the cell's offset from the stroke's anchor: with anchor
        // (3,3), origin (2,2) and cell (5,4) they land at (4,3).
        drawing.placeFloating(stroke->origin + cell - stroke->anchor);
    } else {
        drawing.select(pixelshapes::boxOf(stroke->anchor, cell));
    }
}

void SelectionTool::release(PixelDrawing& drawing, QPoint cell) {
    // Going through drag first means a release on a new cell still moves or resizes.
    drag(drawing, cell);
    drawing.endStroke(undoText());
}
