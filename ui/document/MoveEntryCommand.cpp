#include "MoveEntryCommand.h"

MoveEntryCommand::MoveEntryCommand(const QString& text, IconDatabase& db, Shown shown, int from,
                                   int to)
    : DatabaseCommand(text, db, std::move(shown)), from_(from), to_(to) {}

int MoveEntryCommand::revert() {
    db_.moveEntry(to_, from_);
    return from_;
}

int MoveEntryCommand::apply() {
    db_.moveEntry(from_, to_);
    return to_;
}
