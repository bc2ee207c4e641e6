/*
 * Runs the stored undo and redo callbacks for one step on a QUndoStack.
 */
#include "DatabaseCommand.h"

DatabaseCommand::DatabaseCommand(const QString& text, std::function<void()> undo,
                                 std::function<void()> redo)
    : QUndoCommand(text), undo_(std::move(undo)), redo_(std::move(redo)) {}

void DatabaseCommand::undo() {
    undo_();
}

void DatabaseCommand::redo() {
    // Only the redo that comes with the push is skipped; every later redo runs redo_.
    if (done_) {
        done_ = false;
        return;
    }
    redo_();
}
