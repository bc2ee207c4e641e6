#include "ModifyEntryCommand.h"

ModifyEntryCommand::ModifyEntryCommand(const QString& text, IconDatabase& db, Shown shown, int k,
                                       IconEntry before)
    : DatabaseCommand(text, db, std::move(shown)), k_(k), before_(std::move(before)),
      after_(db.entry(k)) {}

int ModifyEntryCommand::revert() {
    db_.replaceEntry(k_, before_);
    return k_;
}

int ModifyEntryCommand::apply() {
    db_.replaceEntry(k_, after_);
    return k_;
}
