/*
 * Places, moves and types text in the pixel font as a stroke on a PixelDrawing. Press starts the
 * stroke at a cell, drag moves its anchor, and release clears held so key() starts taking keys.
 * Each change re-renders the whole text from the picture saved when the stroke began, so edits and
 * moves leave no trace. Enter ends the stroke as one undo step and Escape cancels it.
 */
#include "TextTool.h"

#include "PixelDrawing.h"
#include "PixelFont.h"

#include <QKeyEvent>

#include <algorithm>

void TextTool::press(PixelDrawing& drawing, QPoint cell, QRgb ink) {
    // Any text still open is kept before the new stroke starts.
    finish(drawing);
    drawing.drop();
    drawing.beginStroke(cell, ink);
    render(drawing);
}

void TextTool::drag(PixelDrawing& drawing, QPoint cell) {
    PixelDrawing::Stroke* stroke = drawing.stroke();
    if (stroke == nullptr || cell == stroke->last) {
        return;
    }
    // Dragging moves the text's corner, and last follows so a repeat of the same cell is skipped.
    stroke->last = stroke->anchor = cell;
    render(drawing);
}

void TextTool::release(PixelDrawing& drawing, QPoint cell) {
    drag(drawing, cell);
    if (PixelDrawing::Stroke* stroke = drawing.stroke()) {
        stroke->held = false; // open for typing
    }
}

bool TextTool::key(PixelDrawing& drawing, const QKeyEvent& event) {
    PixelDrawing::Stroke* stroke = drawing.stroke();
    // No keys are taken while the mouse still holds the stroke or when no text is open.
    if (stroke == nullptr || stroke->held) {
        return false;
    }
    // Shift and the keypad flag are ignored so capitals and keypad digits type. Any other modifier
    // lets the key pass on as a shortcut.
    const Qt::KeyboardModifiers mods =
        event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods != Qt::NoModifier) {
        return false; // shortcuts
    }
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        drawing.endStroke(undoText());
        return true;
    case Qt::Key_Escape:
        drawing.cancelStroke();
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // Both keys take back the last character, since there is no caret inside the text.
        stroke->text.chop(1);
        render(drawing);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Shift with an arrow is left to others.
        if (event.modifiers() & Qt::ShiftModifier) {
            return false;
        }
        stroke->anchor += event.key() == Qt::Key_Left    ? QPoint(-1, 0)
                          : event.key() == Qt::Key_Right ? QPoint(1, 0)
                          : event.key() == Qt::Key_Up    ? QPoint(0, -1)
                                                         : QPoint(0, 1);
        stroke->last = stroke->anchor;
        render(drawing);
        return true;
    default:
        break;
    }
    const QString typed = event.text();
    // Keys with no printable text, such as function keys, are passed on.
    if (typed.isEmpty() || !typed.at(0).isPrint()) {
        return false;
    }
    for (const char32_t c : typed.toStdU32String()) {
        if (PixelFont::covers(c)) {
            // Characters the font lacks are dropped one by one, so the rest of a pasted run still
            // types.
            stroke->text += QString::fromStdU32String(std::u32string(1, c));
        }
    }
    render(drawing);
    return true;
}

void TextTool::render(PixelDrawing& drawing) {
    PixelDrawing::Stroke& stroke = *drawing.stroke();
    QImage image = stroke.before.base;
    const std::u32string text = stroke.text.toStdU32String();
    PixelFont::forEachPixel(text, stroke.anchor.x(), stroke.anchor.y(), [&](int x, int y) {
        // Pixels falling outside the picture are clipped rather than set.
        if (image.rect().contains(x, y)) {
            image.setPixel(x, y, stroke.ink);
        }
    });
    // The box is at least one cell wide, so an empty text still has a place to show.
    stroke.box =
        QRect(stroke.anchor, QSize(std::max(1, PixelFont::textWidth(text)), PixelFont::kHeight));
    drawing.setBase(image);
}
