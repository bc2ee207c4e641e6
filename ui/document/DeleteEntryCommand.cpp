#include "DeleteEntryCommand.h"

DeleteEntryCommand::DeleteEntryCommand(const QString& text, IconDatabase& db, Shown shown, int k,
                                       IconEntry gone)
    : DatabaseCommand(text, db, std::move(shown)), k_(k), gone_(std::move(gone)) {}

int DeleteEntryCommand::revert() {
    (void)db_.insertEntry(k_, gone_); // its place was freed by the delete
    return k_;
}

int DeleteEntryCommand::apply() {
    db_.deleteEntry(k_);
    return k_;
}
