#include "IconDatabase.h"

#include <algorithm>
#include <cassert>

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

void IconDatabase::deleteEntry(int k) {
    assert(k >= 1 && k <= entryCount());
    entries_.erase(entries_.begin() + (k - 1));
}

void IconDatabase::sortByName() {
    // A stable sort gives exactly what n passes of neighbour swaps give, at n log n cost.
    // std::string compares as unsigned bytes, which is the ordinal order wanted here.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const IconEntry& a, const IconEntry& b) { return a.name < b.name; });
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
