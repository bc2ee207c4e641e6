#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <functional>
#include <memory>
#include <vector>

class PixelCanvasView;
class PixelDrawing;
class PixelTool;
class QAbstractButton;
class QAction;
class QButtonGroup;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QUndoStack;
class UserDialogs;

// Draws a 22 x 22 icon pixel by pixel, in a window that can grow, magnified in the calculator's
// colours with the icon at its own size beside it. The canvas zooms with the wheel, Ctrl++ and
// Ctrl+-, or fits the window (Ctrl+0); the cell under the mouse is highlighted and its
// coordinates shown; the grid can be hidden.
//
// Tools: pencil, eraser, line, rectangle and ellipse (outline or filled), fill, a rectangular
// selection and text in a small pixel font. The left button draws black, the right one white
// (the eraser draws white with both). A selection is moved by dragging it, cut (Ctrl+X), copied
// (Ctrl+C), deleted (Delete) or pasted (Ctrl+V), floating over the picture until Enter, Escape,
// another tool or a change of the whole picture drops it; with the selection tool the right
// button offers the same in a menu. By keyboard, the arrows move a cursor on the canvas, Space
// applies the tool there in black and Delete in white (a line, rectangle, ellipse or selection
// takes a second press at its other end); Shift+arrows shift the whole picture by a pixel round
// its edges, Ctrl+arrows move the selection. Invert, the flips, the quarter turn and Clear act
// on the whole picture. Each stroke or action is one step of the editor's own undo stack. A
// pasted picture larger than 22 x 22 goes through the icon dialog first.
//
// A drawing with changes is never thrown away unasked: Escape, Cancel and the close box ask
// whether to keep drawing, discard it or use it; without changes they close at once.
class PixelEditor : public QDialog {
    Q_OBJECT
public:
    enum class Tool {
        Pencil,
        Line,
        Rectangle,
        FilledRectangle,
        Fill,
        Eraser,
        Ellipse,
        FilledEllipse,
        Selection,
        Text,
    };

    // dialogs answers the icon dialog for large pastes and the question before a drawing with
    // changes is closed; without it large pastes are cropped and nothing is asked.
    PixelEditor(QWidget* parent, UserDialogs* dialogs);
    ~PixelEditor() override;

    // Starts from picture's pure black pixels (the rest white), with an empty undo history.
    void setDrawing(const QImage& picture);
    // Black and white, 22 x 22, with whatever floats or is being typed.
    QImage drawing() const;
    // The drawing differs from the picture it started from.
    bool isChanged() const;
    Tool tool() const { return tool_; }
    void setTool(Tool tool);
    QPoint cursorCell() const { return cursor_; }
    QUndoStack& undoStack();
    // The selected cells; empty when nothing is selected.
    QRect selection() const;

    // The strokes themselves, for the mouse and the keyboard alike: cells, black or white.
    void beginStroke(QPoint cell, bool black);
    void continueStroke(QPoint cell);
    void endStroke(QPoint cell);
    // A button or key that draws is down.
    bool inStroke() const;
    // A key pressed on the canvas; true when the editor took it.
    bool canvasKey(const QKeyEvent& event);

    // Whole-picture actions, each one undo step.
    void invert();
    void flipHorizontally();
    void flipVertically();
    void rotate();
    void shift(int dx, int dy);
    void clear();
    // The selection, or else the whole picture, to the clipboard.
    void copy() const;
    // A picture from the clipboard, floating at the top-left, selected.
    void paste();
    void cut();
    void deleteSelection();
    void selectAll();

    // The side of one cell on screen, in pixels.
    int zoom() const;
    // Zooms by hand: the canvas no longer follows the window's size.
    void setZoom(int cellSide);
    void zoomIn();
    void zoomOut();
    // The largest zoom that shows the whole icon, kept as the window changes size.
    void fitToWindow();
    bool isFitting() const { return fitting_; }

public slots:
    // Asks first when the drawing has changes.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ToolEntry;

    void buildWidgets();
    QWidget* buildToolBox();
    QWidget* buildPictureBox();
    void connectWidgets();
    void addShortcut(const QList<QKeySequence>& keys, std::function<void()> action);

    PixelTool& currentTool() const;
    // Ends a stroke left open (text being typed) as it stands.
    void finishStroke();
    void moveCursor(QPoint step);
    void applyAtCursor(bool black);
    void undo();
    void redo();
    void showZoom(int cellSide);
    void applyFit();
    // Zooms by steps of the scale, keeping the cell under position (on the canvas) in place.
    void zoomAt(int steps, QPoint position);
    void drawingChanged();
    void showHoveredCell();

    UserDialogs* dialogs_;
    PixelDrawing* drawing_;
    std::vector<ToolEntry> tools_;
    Tool tool_ = Tool::Pencil;
    QPoint cursor_;
    bool fitting_ = true;

    PixelCanvasView* canvas_;
    QScrollArea* canvasArea_;
    QSpinBox* zoomBox_;
    QPushButton* fitButton_;
    QCheckBox* gridBox_;
    QLabel* cellCoordinates_;
    QLabel* preview_;
    QLabel* status_;
    QButtonGroup* toolButtons_;
    std::vector<std::pair<QPushButton*, void (PixelEditor::*)()>> pictureActions_;
    QAbstractButton* undoButton_;
    QAbstractButton* redoButton_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QMenu* selectionMenu_;
    QAction* cutAction_;
    QAction* copyAction_;
    QAction* pasteAction_;
    QAction* deleteAction_;
    QAction* selectAllAction_;
};
