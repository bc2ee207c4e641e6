#include "SortEntriesCommand.h"

SortEntriesCommand::SortEntriesCommand(const QString& text, IconDatabase& db, Shown shown,
                                       std::vector<int> order)
    : DatabaseCommand(text, db, std::move(shown)), order_(std::move(order)) {}

int SortEntriesCommand::revert() {
    db_.undoSort(order_);
    return 1;
}

int SortEntriesCommand::apply() {
    db_.sortByName();
    return 1;
}
