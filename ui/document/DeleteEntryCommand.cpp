#include "DeleteEntryCommand.h"

DeleteEntryCommand::DeleteEntryCommand(const QString& text, IconDocument& document, int k)
    : DatabaseCommand(text, document), k_(k), gone_(document.database().entry(k)) {}

int DeleteEntryCommand::apply() {
    document_.removeEntry(k_);
    return 1;
}

int DeleteEntryCommand::revert() {
    document_.insertEntry(k_, gone_); // its place was freed by the delete
    return k_;
}
