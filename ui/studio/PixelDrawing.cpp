/*
 * Holds the pixel editor's picture state and records every edit as a pair of whole-state
 * snapshots. An editing method saves the State before, changes state_, and then calls record,
 * which pushes a PixelDrawingCommand holding both snapshots. QUndoStack::push calls redo at once,
 * so the push restores the state just made and emits changed. A stroke keeps its starting state in
 * stroke_ until endStroke records it or cancelStroke puts it back. Floating pixels stay apart from
 * the base until drop lays them into it.
 */
#include "PixelDrawing.h"

#include "PixelShapes.h"

#include <QUndoCommand>

#include <algorithm>

namespace {

// One step of the history: the drawing before and after it.
class PixelDrawingCommand : public QUndoCommand {
public:
    // Stores whole states rather than operations, so undo and redo set state_ directly and do not
    // depend on the steps around them.
    PixelDrawingCommand(const QString& text, PixelDrawing& drawing, PixelDrawing::State before,
                        PixelDrawing::State after)
        : QUndoCommand(text), drawing_(drawing), before_(std::move(before)),
          after_(std::move(after)) {}
    void undo() override { drawing_.restore(before_); }
    void redo() override { drawing_.restore(after_); }

private:
    PixelDrawing& drawing_;
    PixelDrawing::State before_;
    PixelDrawing::State after_;
};

} // namespace

PixelDrawing::PixelDrawing(QObject* parent) : QObject(parent), undo_(this) {
    reset({});
}

void PixelDrawing::reset(const QImage& picture) {
    stroke_.reset();
    // The old history goes first, because its commands hold states of the previous picture.
    undo_.clear();
    state_ = State{pixelshapes::pureBlackOf(picture), std::nullopt, {}};
    // start_ is what isChanged compares the composed picture with.
    start_ = state_.base;
    emit changed();
}

QImage PixelDrawing::picture() const {
    if (!state_.floating) {
        return state_.base;
    }
    // The composing happens on a copy, so the base under the floating pixels stays as it is.
    QImage composed = state_.base;
    pixelshapes::paste(composed, state_.floating->pixels, state_.floating->at);
    return composed;
}

QImage PixelDrawing::selectedPixels() const {
    if (state_.floating) {
        return state_.floating->pixels;
    }
    return state_.selection.isEmpty() ? QImage() : state_.base.copy(state_.selection);
}

PixelDrawing::Stroke& PixelDrawing::beginStroke(QPoint cell, QRgb ink) {
    stroke_ = Stroke{};
    stroke_->before = state_;
    // Both ends start at the pressed cell.
    stroke_->anchor = stroke_->last = cell;
    stroke_->ink = ink;
    return *stroke_;
}

void PixelDrawing::setBase(const QImage& image) {
    state_.base = image;
    emit changed();
}

void PixelDrawing::endStroke(const QString& undoText) {
    if (!stroke_) {
        return;
    }
    // Copied out before reset, since stroke_ owns it.
    const State before = stroke_->before;
    stroke_.reset();
    record(undoText, before);
    emit changed();
}

void PixelDrawing::cancelStroke() {
    if (!stroke_) {
        return;
    }
    // Back to the state from before the press, selection included; no undo step is made.
    state_ = stroke_->before;
    stroke_.reset();
    emit changed();
}

void PixelDrawing::change(const QString& undoText, const QImage& after) {
    // Dropping first means the before-snapshot already has the floating pixels laid in, so undo
    // brings back the dropped picture with nothing selected.
    drop();
    const State before = state_;
    state_.base = after;
    record(undoText, before);
}

void PixelDrawing::select(const QRect& cells) {
    drop();
    // Cut to the base: a rect at (-2, -2) of 5 x 5 becomes (0, 0) of 3 x 3.
    state_.selection = cells.intersected(QRect(0, 0, state_.base.width(), state_.base.height()));
    emit changed();
}

void PixelDrawing::lift() {
    if (state_.floating || state_.selection.isEmpty()) {
        return;
    }
    // The lifted pixels stay where they were, and the base is filled white under them.
    state_.floating = Floating{state_.base.copy(state_.selection), state_.selection.topLeft()};
    QImage base = state_.base;
    pixelshapes::plotRectangle(base, state_.selection.topLeft(), state_.selection.bottomRight(),
                               pixelshapes::kWhite, true);
    state_.base = base;
    emit changed();
}

void PixelDrawing::placeFloating(QPoint at) {
    if (!state_.floating) {
        return;
    }
    const QSize size = state_.floating->pixels.size();
    const QSize icon = state_.base.size();
    // Keeps at least one column and one row on the icon: with a 5-wide float and a base w wide, x
    // can range from -4 to w - 1.
    at.setX(std::clamp(at.x(), 1 - size.width(), icon.width() - 1));
    at.setY(std::clamp(at.y(), 1 - size.height(), icon.height() - 1));
    state_.floating->at = at;
    // The selection follows the float and may reach past the icon's edge.
    state_.selection = QRect(at, size);
    emit changed();
}

void PixelDrawing::moveSelection(QPoint step, const QString& undoText) {
    if (state_.selection.isEmpty()) {
        return;
    }
    const State before = state_;
    // lift does nothing when the pixels already float; the selection is not empty here, so
    // floating is set afterwards.
    lift();
    placeFloating(state_.floating->at + step);
    // The lift and the move form one undo step, so undo also puts back pixels that this move
    // lifted.
    record(undoText, before);
}

void PixelDrawing::pasteFloating(const QImage& pixels, QPoint at, const QString& undoText) {
    // Earlier floating pixels are laid into the picture first, outside this undo step.
    drop();
    const State before = state_;
    state_.floating = Floating{pixels, at};
    state_.selection = QRect(at, pixels.size());
    record(undoText, before);
}

void PixelDrawing::deleteSelection(const QString& undoText) {
    if (state_.selection.isEmpty()) {
        return;
    }
    const State before = state_;
    // Lifted pixels already left white under them, so only an unlifted selection whitens the base.
    if (!state_.floating) {
        pixelshapes::plotRectangle(state_.base, state_.selection.topLeft(),
                                   state_.selection.bottomRight(), pixelshapes::kWhite, true);
    }
    state_.floating.reset();
    state_.selection = {};
    record(undoText, before);
}

void PixelDrawing::drop() {
    if (!state_.floating && state_.selection.isEmpty()) {
        return;
    }
    state_.base = picture();
    state_.floating.reset();
    state_.selection = {};
    emit changed();
}

void PixelDrawing::restore(const State& state) {
    state_ = state;
    emit changed();
}

void PixelDrawing::record(const QString& undoText, const State& before) {
    // Floating compares both pixels and position through its defaulted ==.
    if (before.base == state_.base && before.floating == state_.floating) {
        emit changed(); // only the selection moved: nothing to undo
        return;
    }
    // The stack owns the command; push runs redo at once, which sets state_ to itself and emits
    // changed.
    undo_.push(new PixelDrawingCommand(undoText, *this, before, state_));
}
