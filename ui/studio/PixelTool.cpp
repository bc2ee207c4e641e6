/*
 * Default tool behaviour: finish releases a held stroke at its last cell or else ends it as one
 * undo step, and key takes nothing.
 */
#include "PixelTool.h"

#include "PixelDrawing.h"

void PixelTool::finish(PixelDrawing& drawing) {
    if (const PixelDrawing::Stroke* stroke = drawing.stroke()) {
        if (stroke->held) {
            release(drawing, stroke->last);
        } else {
            drawing.endStroke(undoText_);
        }
    }
}

bool PixelTool::key(PixelDrawing& drawing, const QKeyEvent& event) {
    (void)drawing;
    (void)event;
    return false;
}
