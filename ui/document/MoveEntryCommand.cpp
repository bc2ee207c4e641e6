/*
 * Moves one entry; undo makes the opposite move and shows the entry at its old place.
 */
#include "MoveEntryCommand.h"

MoveEntryCommand::MoveEntryCommand(const QString& text, IconDocument& document, int from, int to)
    : DatabaseCommand(text, document), from_(from), to_(to) {}

int MoveEntryCommand::apply() {
    edit().moveEntry(from_, to_);
    return to_;
}

int MoveEntryCommand::revert() {
    edit().moveEntry(to_, from_);
    return from_;
}
