#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QUndoStack>

#include <optional>

// The pixel editor's image model: a 22 x 22 black-and-white picture, a selection that floats over
// it until it is dropped, the stroke a tool is making, and the undo history. Every change that
// shows is one undo step, whose first redo is the change itself; tools and actions make their
// changes here and the views only listen to changed().
class PixelDrawing : public QObject {
    Q_OBJECT
public:
    // Pixels lifted from the picture or pasted, laid over it opaque until they are dropped.
    struct Floating {
        QImage pixels;
        QPoint at;
        bool operator==(const Floating&) const = default;
    };
    // What an undo step restores.
    struct State {
        QImage base;
        std::optional<Floating> floating;
        QRect selection; // the cells selected, floating or not; empty when none
    };
    // A stroke under way: where it began and has reached, its ink, and what a tool keeps while
    // it works. It ends as one undo step, or is taken back whole.
    struct Stroke {
        State before;
        QPoint anchor;
        QPoint last;
        QRgb ink = 0;
        bool held = true; // the button or key that draws is down
        bool movesSelection = false;
        QPoint origin; // the selection's top-left when its move began
        QString text;  // what the text tool has typed
        QRect box;     // the cells a tool outlines while it works
    };

    explicit PixelDrawing(QObject* parent = nullptr);

    // Starts from picture's pure black pixels (the rest white), with an empty history; the
    // drawing counts as changed once it differs from this picture.
    void reset(const QImage& picture);
    // The picture as it stands: the floating pixels laid over it, a stroke under way included.
    QImage picture() const;
    bool isChanged() const { return picture() != start_; }
    QUndoStack& undoStack() { return undo_; }

    // The picture under the floating pixels.
    const QImage& base() const { return state_.base; }
    QRect selection() const { return state_.selection; }
    // The selected pixels: the floating ones, or those of the picture under the selection.
    QImage selectedPixels() const;

    // Strokes. A tool draws by setting the base as the stroke goes; endStroke makes what it
    // changed one undo step named undoText, cancelStroke takes it all back.
    Stroke& beginStroke(QPoint cell, QRgb ink);
    Stroke* stroke() { return stroke_ ? &*stroke_ : nullptr; }
    const Stroke* stroke() const { return stroke_ ? &*stroke_ : nullptr; }
    void setBase(const QImage& image);
    void endStroke(const QString& undoText);
    void cancelStroke();

    // One undo step that replaces the whole picture; the selection is dropped first.
    void change(const QString& undoText, const QImage& after);

    // Marks cells (cut to the icon), dropping floating pixels first; no undo step.
    void select(const QRect& cells);
    // The selected pixels float from here on; the picture keeps white under them.
    void lift();
    // Moves the floating pixels so that their top-left corner is at, keeping a cell or more on
    // the icon.
    void placeFloating(QPoint at);
    // One undo step: the selection lifted if needed and moved by step.
    void moveSelection(QPoint step, const QString& undoText);
    // One undo step: pixels float at at, selected.
    void pasteFloating(const QImage& pixels, QPoint at, const QString& undoText);
    // One undo step: the selected cells white and the selection gone.
    void deleteSelection(const QString& undoText);
    // The floating pixels become part of the picture, and nothing is selected; no undo step,
    // since the picture looks the same.
    void drop();

    // Puts the drawing back as a step of the history left it.
    void restore(const State& state);

signals:
    void changed();

private:
    // One undo step from before to the state now, when the picture or what floats changed.
    void record(const QString& undoText, const State& before);

    State state_;
    QImage start_;
    std::optional<Stroke> stroke_;
    QUndoStack undo_;
};
