#include "IconDatabase.h"

#include <algorithm>
#include <cassert>
#include <numeric>

const IconEntry& IconDatabase::entry(int k) const {
    assert(k >= 1 && k <= entryCount());
    return entries_[static_cast<std::size_t>(k - 1)];
}

std::optional<int> IconDatabase::addEntry(std::string name, std::string comment,
                                          std::string iconFile) {
    if (entryCount() >= kMaxEntries) {
        return std::nullopt;
    }
    const std::uint16_t size = recordSizeFor(comment);
    entries_.push_back({std::move(name), std::move(comment), std::move(iconFile), size});
    return entryCount();
}

void IconDatabase::modifyEntry(int k, std::string name, std::string comment, std::string iconFile) {
    assert(k >= 1 && k <= entryCount());
    IconEntry& e = entries_[static_cast<std::size_t>(k - 1)];
    e.recordSize = recordSizeFor(comment);
    e.name = std::move(name);
    e.comment = std::move(comment);
    e.iconFile = std::move(iconFile);
}

void IconDatabase::replaceEntry(int k, IconEntry entry) {
    assert(k >= 1 && k <= entryCount());
    entries_[static_cast<std::size_t>(k - 1)] = std::move(entry);
}

bool IconDatabase::insertEntry(int k, IconEntry entry) {
    assert(k >= 1 && k <= entryCount() + 1);
    if (entryCount() >= kMaxEntries) {
        return false;
    }
    entries_.insert(entries_.begin() + (k - 1), std::move(entry));
    return true;
}

void IconDatabase::moveEntry(int from, int to) {
    assert(from >= 1 && from <= entryCount() && to >= 1 && to <= entryCount());
    const auto at = [this](int k) { return entries_.begin() + (k - 1); };
    // A rotation moves every entry once, never copying the whole vector.
    if (from < to) {
        std::rotate(at(from), at(from) + 1, at(to) + 1);
    } else if (from > to) {
        std::rotate(at(to), at(from), at(from) + 1);
    }
}

void IconDatabase::deleteEntry(int k) {
    assert(k >= 1 && k <= entryCount());
    entries_.erase(entries_.begin() + (k - 1));
}

std::vector<int> IconDatabase::sortByName() {
    // A stable sort gives exactly what n passes of neighbour swaps give, at n log n cost.
    // std::string compares as unsigned bytes, which is the ordinal order wanted here.
    std::vector<int> order(entries_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return entries_[static_cast<std::size_t>(a)].name <
               entries_[static_cast<std::size_t>(b)].name;
    });
    std::vector<IconEntry> sorted;
    sorted.reserve(entries_.size());
    for (int i : order) {
        sorted.push_back(std::move(entries_[static_cast<std::size_t>(i)]));
    }
    entries_ = std::move(sorted);
    return order;
}

void IconDatabase::undoSort(const std::vector<int>& order) {
    assert(order.size() == entries_.size());
    std::vector<IconEntry> restored(entries_.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        restored[static_cast<std::size_t>(order[i])] = std::move(entries_[i]);
    }
    entries_ = std::move(restored);
}

std::optional<int> IconDatabase::appendEntries(const std::vector<IconEntry>& records) {
    if (records.size() > static_cast<std::size_t>(kMaxEntries - entryCount())) {
        return std::nullopt;
    }
    const int first = entryCount() + 1;
    entries_.insert(entries_.end(), records.begin(), records.end());
    return first;
}

void IconDatabase::reset() {
    dbName.clear();
    targetModel = TargetModel::Ti92PlusV200;
    entries_.clear();
}
