/*
 * Keeps a copy of entry k from construction, removes k on apply, and on revert reinserts the copy
 * at k and shows it.
 */
#include "DeleteEntryCommand.h"

DeleteEntryCommand::DeleteEntryCommand(const QString& text, IconDocument& document, int k)
    : DatabaseCommand(text, document), k_(k), gone_(document.database().entry(k)) {}

int DeleteEntryCommand::apply() {
    edit().removeEntry(k_);
    return 1;
}

int DeleteEntryCommand::revert() {
    edit().insertEntry(k_, gone_); // its place was freed by the delete
    return k_;
}
