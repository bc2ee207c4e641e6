#include "IconDatabase.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <functional>
#include <span>
#include <utility>

void IconDatabase::keepSortRoom() {
    const std::size_t room = entries_.capacity();
    if (sortKeys_.size() < room) {
        sortKeys_.resize(room);
        spareKeys_.resize(room);
        undoPlaces_.resize(room);
    }
}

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
    keepSortRoom();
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
    keepSortRoom();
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

namespace {

// A permutation is a set of cycles: walking each one once with one entry held aside moves every
// entry to its new place inside the vector, so a sort of 32,767 entries needs no second array of
// them (3.4 MB whose first touch cost more than the sort itself).

// Asks for the memory of an entry the walk will move soon. The entries are read in no order, past
// the caches: fetching a few ahead overlaps their trips to memory (about twice as fast here).
void prefetch(const IconEntry& entry) {
    const auto* bytes = reinterpret_cast<const char*>(&entry);
    __builtin_prefetch(bytes, 1);
    __builtin_prefetch(bytes + sizeof(IconEntry) - 1, 1);
}

// Entry source[i] becomes entry i.
void gather(std::vector<IconEntry>& entries, std::span<const int> source) {
    constexpr int kAhead = 8; // steps of the walk between a prefetch and the move
    std::vector<bool> placed(entries.size());
    for (std::size_t start = 0; start < entries.size(); ++start) {
        if (placed[start]) {
            continue;
        }
        std::size_t ahead = start;
        for (int step = 0; step < kAhead; ++step) {
            ahead = static_cast<std::size_t>(source[ahead]);
        }
        IconEntry held = std::move(entries[start]);
        std::size_t to = start;
        for (;;) {
            placed[to] = true;
            const auto from = static_cast<std::size_t>(source[to]);
            if (from == start) {
                entries[to] = std::move(held);
                break;
            }
            ahead = static_cast<std::size_t>(source[ahead]);
            prefetch(entries[ahead]);
            entries[to] = std::move(entries[from]);
            to = from;
        }
    }
}

} // namespace

std::vector<int> IconDatabase::sortByName() {
    // The names' order is std::string's (unsigned bytes) with ties kept in place: exactly what n
    // passes of neighbour swaps give. A name's key is its first 8 bytes and its length up to 9;
    // a radix sort of the keys, least significant byte first, keeps ties in place by itself and
    // reads the keys side by side instead of names spread over 32,767 entries (3.4 MB).
    const std::size_t count = entries_.size();
    keepSortRoom(); // no more than a check: every addition kept it
    std::span<SortKey> keys(sortKeys_.data(), count);
    std::span<SortKey> spare(spareKeys_.data(), count);
    constexpr std::size_t kDigits = 9; // the length, then the 8 bytes from the last
    const auto digit = [](const SortKey& key, std::size_t d) {
        return d == 0 ? key.length : static_cast<std::uint32_t>(key.prefix >> (8 * (d - 1)) & 0xFF);
    };
    std::array<std::array<std::uint32_t, 256>, kDigits> counts{};
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = entries_[i].name;
        std::uint64_t prefix = 0;
        for (std::size_t c = 0; c < 8; ++c) {
            prefix = prefix << 8 | (c < name.size() ? static_cast<unsigned char>(name[c]) : 0u);
        }
        const SortKey key{prefix, static_cast<std::uint32_t>(std::min<std::size_t>(name.size(), 9)),
                          static_cast<std::uint32_t>(i)};
        keys[i] = key;
        for (std::size_t d = 0; d < kDigits; ++d) {
            ++counts[d][digit(key, d)];
        }
    }
    for (std::size_t d = 0; d < kDigits && count > 0; ++d) {
        if (counts[d][digit(keys[0], d)] == count) {
            continue; // every key has this digit: the pass would change nothing
        }
        std::array<std::uint32_t, 256> next{};
        for (std::size_t value = 1; value < 256; ++value) {
            next[value] = next[value - 1] + counts[d][value - 1];
        }
        for (const SortKey& key : keys) {
            spare[next[digit(key, d)]++] = key;
        }
        std::swap(keys, spare);
    }
    // Equal keys are equal names, but for names longer than 8 bytes, which still need their rest.
    const auto longer = [](const SortKey& a, const SortKey& b) {
        return a.prefix == b.prefix && a.length == 9 && b.length == 9;
    };
    for (auto run = keys.begin(); run != keys.end();) {
        const auto runEnd = std::adjacent_find(run, keys.end(), std::not_fn(longer));
        const auto last = runEnd == keys.end() ? runEnd : runEnd + 1;
        if (last - run > 1) {
            std::sort(run, last, [this](const SortKey& a, const SortKey& b) {
                const int byName = entries_[a.entry].name.compare(entries_[b.entry].name);
                return byName != 0 ? byName < 0 : a.entry < b.entry;
            });
        }
        run = last;
    }
    std::vector<int> order(count);
    for (std::size_t i = 0; i < count; ++i) {
        order[i] = static_cast<int>(keys[i].entry);
    }
    gather(entries_, order);
    return order;
}

void IconDatabase::undoSort(const std::vector<int>& order) {
    assert(order.size() == entries_.size());
    // Each entry fetched back from the place the sort gave it, as the sort fetched it: a walk
    // whose next read is known ahead, where sending each entry to its old place would wait for
    // the entry it displaces before going on.
    keepSortRoom();
    const std::span<int> places(undoPlaces_.data(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        places[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    }
    gather(entries_, places);
}

std::optional<int> IconDatabase::appendEntries(const std::vector<IconEntry>& records) {
    if (records.size() > static_cast<std::size_t>(kMaxEntries - entryCount())) {
        return std::nullopt;
    }
    const int first = entryCount() + 1;
    entries_.insert(entries_.end(), records.begin(), records.end());
    keepSortRoom();
    return first;
}

void IconDatabase::reset() {
    dbName.clear();
    targetModel = TargetModel::Ti92PlusV200;
    entries_.clear();
}
