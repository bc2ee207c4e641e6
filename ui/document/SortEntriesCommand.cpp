#include "SortEntriesCommand.h"

SortEntriesCommand::SortEntriesCommand(const QString& text, IconDocument& document)
    : DatabaseCommand(text, document) {}

int SortEntriesCommand::apply() {
    order_ = edit().sortByName(); // a stable sort of the same entries: the same order again
    return 1;
}

int SortEntriesCommand::revert() {
    edit().undoSort(order_);
    return 1;
}
