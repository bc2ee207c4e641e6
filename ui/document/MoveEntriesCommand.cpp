/*
 * Moves a set of entries as one block before a given place. The constructor builds a permutation
 * and its inverse, so apply and revert are each one permute followed by picking the moved entries.
 */
#include "MoveEntriesCommand.h"

#include <algorithm>

MoveEntriesCommand::MoveEntriesCommand(const QString& text, IconDocument& document,
                                       std::vector<int> numbers, int before)
    : DatabaseCommand(text, document), numbers_(std::move(numbers)) {
    const int count = document.database().entryCount();
    std::vector<bool> moved(static_cast<std::size_t>(count));
    for (const int k : numbers_) {
        moved[static_cast<std::size_t>(k - 1)] = true;
    }
    // The others before the place, the ones moved, the others after it.
    source_.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < before - 1 && row < count; ++row) {
        if (!moved[static_cast<std::size_t>(row)]) {
            source_.push_back(row);
        }
    }
    for (const int k : numbers_) {
        // after_ gets each moved entry's new one-based number, which is its zero-based slot in
        // source_ plus one.
        after_.push_back(static_cast<int>(source_.size()) + 1);
        source_.push_back(k - 1);
    }
    for (int row = std::max(0, before - 1); row < count; ++row) {
        if (!moved[static_cast<std::size_t>(row)]) {
            source_.push_back(row);
        }
    }
    back_.resize(source_.size());
    // Inverts the permutation: moving entry 2 after entry 4 of 4 gives source_ {0,2,3,1}, and
    // back_ is {0,3,1,2}.
    for (std::size_t i = 0; i < source_.size(); ++i) {
        back_[static_cast<std::size_t>(source_[i])] = static_cast<int>(i);
    }
}

bool MoveEntriesCommand::movesAnything() const {
    for (std::size_t i = 0; i < source_.size(); ++i) {
        if (source_[i] != static_cast<int>(i)) {
            return true;
        }
    }
    return false;
}

int MoveEntriesCommand::apply() {
    edit().permute(source_);
    edit().pick(after_);
    return after_.front();
}

int MoveEntriesCommand::revert() {
    edit().permute(back_);
    edit().pick(numbers_);
    return numbers_.front();
}
