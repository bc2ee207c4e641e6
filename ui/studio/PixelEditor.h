#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>

#include <optional>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QUndoStack;
class UserDialogs;

// Draws a 22 x 22 icon pixel by pixel, magnified eight times in the calculator's colours.
// Tools: pencil, line, rectangle (outline or filled) and flood fill; the left mouse button draws
// black, the right one white. By keyboard, Shift+arrows move a cursor on the grid, Space applies
// the tool there in black and Delete in white (a line or rectangle takes a second press at its
// other end). The arrow keys shift the whole picture by one pixel, round its edges. Invert, the
// flips, the quarter turn and Clear act on the whole picture. Each stroke or action is one step
// of the editor's own undo stack. Copy puts the picture on the clipboard; a pasted picture larger
// than 22 x 22 goes through the icon dialog first.
class PixelEditor : public QDialog {
    Q_OBJECT
public:
    enum class Tool { Pencil, Line, Rectangle, FilledRectangle, Fill };
    static constexpr int kScale = 8;

    // dialogs answers the icon dialog for large pastes; without it they are cropped.
    PixelEditor(QWidget* parent, UserDialogs* dialogs);
    ~PixelEditor() override;

    // Starts from picture's pure black pixels (the rest white), with an empty undo history.
    void setDrawing(const QImage& picture);
    // Black and white, 22 x 22.
    const QImage& drawing() const { return drawing_; }
    Tool tool() const { return tool_; }
    void setTool(Tool tool);
    QPoint cursorCell() const { return cursor_; }
    QUndoStack& undoStack() { return *undo_; }

    // The strokes themselves, for the mouse and the keyboard alike: cells, black or white.
    void beginStroke(QPoint cell, bool black);
    void continueStroke(QPoint cell);
    void endStroke(QPoint cell);
    bool inStroke() const { return stroking_; }

    // Whole-picture actions, each one undo step.
    void invert();
    void flipHorizontally();
    void flipVertically();
    void rotate();
    void shift(int dx, int dy);
    void clear();
    void copy() const;
    void paste();

private:
    class Grid;
    // Puts a change of the whole picture on the undo stack, then shows it.
    void change(const QString& text, const QImage& after);
    void setShown(const QImage& image);
    void applyTool(QPoint cell);
    // The keyboard's cursor and its Space and Delete.
    void moveCursor(QPoint step);
    void applyAtCursor(bool black);
    void updateActions();

    UserDialogs* dialogs_;
    QImage drawing_;
    QImage beforeStroke_;
    Tool tool_ = Tool::Pencil;
    bool stroking_ = false;
    bool strokeBlack_ = true;
    QPoint anchor_;
    QPoint last_;
    QPoint cursor_;
    QUndoStack* undo_;
    Grid* grid_;
    QButtonGroup* tools_;
    QAbstractButton* undoButton_;
    QAbstractButton* redoButton_;
    QLabel* status_;
};
