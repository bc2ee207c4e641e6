/*
 * Wraps each undo and redo in the document's change frame, handing endChange the entry that revert
 * or apply returns.
 */
#include "DatabaseCommand.h"

DatabaseCommand::DatabaseCommand(const QString& text, IconDocument& document)
    : QUndoCommand(text), document_(document) {}

void DatabaseCommand::undo() {
    document_.beginChange();
    document_.endChange(revert());
}

void DatabaseCommand::redo() {
    document_.beginChange();
    document_.endChange(apply());
}
