/*
 * Inserts a run of entries at place k as one undoable step and picks them; apply marks itself
 * obsolete when nothing fits, and revert removes the same numbers only if apply inserted them.
 */
#include "InsertEntriesCommand.h"

#include <algorithm>
#include <numeric>

InsertEntriesCommand::InsertEntriesCommand(const QString& text, IconDocument& document, int k,
                                           std::vector<IconEntry> entries)
    : DatabaseCommand(text, document), k_(k), entries_(std::move(entries)) {}

std::vector<int> InsertEntriesCommand::numbers() const {
    std::vector<int> numbers(entries_.size());
    // The entries' numbers count up from k: with k 4 and three entries, they are 4, 5 and 6.
    std::iota(numbers.begin(), numbers.end(), k_);
    return numbers;
}

int InsertEntriesCommand::apply() {
    inserted_ = !entries_.empty() &&
                IconDocument::roomIn(db(), entries_) != IconDocument::Room::TooManyEntries;
    if (!inserted_) {
        setObsolete(true); // the stack drops it: there is nothing to undo
        return k_;
    }
    std::vector<std::pair<int, IconEntry>> placed;
    placed.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        placed.emplace_back(k_ + static_cast<int>(i), entries_[i]);
    }
    edit().insertEntries(std::move(placed));
    edit().pick(numbers());
    return k_;
}

int InsertEntriesCommand::revert() {
    if (inserted_) {
        edit().removeEntries(numbers());
    }
    // Shows the entry before the run, or entry 1 when the run began at 1.
    return std::max(1, k_ - 1);
}
