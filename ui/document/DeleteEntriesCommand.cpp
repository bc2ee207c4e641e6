/*
 * Copies each numbered entry with its number when built, removes them together on apply, and on
 * revert reinserts the copies at those numbers and picks them.
 */
#include "DeleteEntriesCommand.h"

DeleteEntriesCommand::DeleteEntriesCommand(const QString& text, IconDocument& document,
                                           std::vector<int> numbers)
    : DatabaseCommand(text, document), numbers_(std::move(numbers)) {
    gone_.reserve(numbers_.size());
    for (const int k : numbers_) {
        gone_.emplace_back(k, document.database().entry(k));
    }
}

int DeleteEntriesCommand::apply() {
    edit().removeEntries(numbers_);
    return 1;
}

int DeleteEntriesCommand::revert() {
    edit().insertEntries(gone_); // their places were freed by the delete
    edit().pick(numbers_);
    // numbers_ must hold at least one number for front().
    return numbers_.front();
}
