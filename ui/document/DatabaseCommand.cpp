#include "DatabaseCommand.h"

DatabaseCommand::DatabaseCommand(const QString& text, IconDatabase& db, Shown shown)
    : QUndoCommand(text), db_(db), shown_(std::move(shown)) {}

void DatabaseCommand::undo() {
    shown_(revert());
}

void DatabaseCommand::redo() {
    if (done_) {
        done_ = false;
        return;
    }
    shown_(apply());
}
