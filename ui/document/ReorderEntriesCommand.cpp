/*
 * Computes at construction a stable sorted permutation of rows by name or comment, ascending or
 * reversed. apply reorders by it and revert undoes it, both showing entry 1.
 */
#include "ReorderEntriesCommand.h"

#include <algorithm>
#include <numeric>

ReorderEntriesCommand::ReorderEntriesCommand(const QString& text, IconDocument& document, Key key,
                                             bool reverse)
    : DatabaseCommand(text, document) {
    const std::vector<IconEntry>& entries = document.database().entries();
    source_.resize(entries.size());
    std::iota(source_.begin(), source_.end(), 0);
    const auto keyOf = [&](int row) -> const std::string& {
        const IconEntry& e = entries[static_cast<std::size_t>(row)];
        return key == Key::Name ? e.name : e.comment;
    };
    // std::string compares its bytes unsigned, as the calculator orders its characters.
    std::stable_sort(source_.begin(), source_.end(), [&](int a, int b) {
        // Reversing by swapping the arguments keeps equal keys in their old order: rows with the
        // same name stay as they were.
        return reverse ? keyOf(b) < keyOf(a) : keyOf(a) < keyOf(b);
    });
}

int ReorderEntriesCommand::apply() {
    edit().reorder(source_);
    return 1;
}

int ReorderEntriesCommand::revert() {
    edit().undoSort(source_);
    return 1;
}
