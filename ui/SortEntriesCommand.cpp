/*
 * An undoable sort: apply sorts the entries by name, and revert restores them with the order given
 * at construction.
 */
#include "SortEntriesCommand.h"

SortEntriesCommand::SortEntriesCommand(IconDatabase& db, Shown shown, std::vector<int> order)
    : DatabaseCommand(QStringLiteral("Sort"), db, std::move(shown)), order_(std::move(order)) {}

int SortEntriesCommand::revert() {
    db_.undoSort(order_);
    return 1;
}

int SortEntriesCommand::apply() {
    db_.sortByName();
    return 1;
}
