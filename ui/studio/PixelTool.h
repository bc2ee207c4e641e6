#pragma once

#include <QPoint>
#include <QRgb>
#include <QString>

class PixelDrawing;
class QKeyEvent;

// One tool of the pixel editor: what a press, a drag and a release on the cells do to the
// drawing. The editor forwards them from the mouse, and from Space and Delete at the keyboard's
// cursor. A tool keeps no state of its own: a stroke under way lives in the drawing.
class PixelTool {
public:
    // undoText names the undo steps the tool's strokes make.
    explicit PixelTool(QString undoText) : undoText_(std::move(undoText)) {}
    virtual ~PixelTool() = default;
    PixelTool(const PixelTool&) = delete;
    PixelTool& operator=(const PixelTool&) = delete;

    const QString& undoText() const { return undoText_; }

    // A button goes down on cell; ink is black for the left button, white for the right one.
    virtual void press(PixelDrawing& drawing, QPoint cell, QRgb ink) = 0;
    // The button, still down, reaches cell.
    virtual void drag(PixelDrawing& drawing, QPoint cell) = 0;
    virtual void release(PixelDrawing& drawing, QPoint cell) = 0;
    // Ends, as it stands, a stroke the tool has under way (text being typed, a key's stroke).
    virtual void finish(PixelDrawing& drawing);
    // From the keyboard, a tool of two ends takes a second press at its other end.
    virtual bool twoEnded() const { return false; }
    // Whether the right button draws, in white, with this tool.
    virtual bool drawsWithRightButton() const { return true; }
    // A key pressed while the tool is chosen; true when the tool took it.
    virtual bool key(PixelDrawing& drawing, const QKeyEvent& event);

private:
    QString undoText_;
};
