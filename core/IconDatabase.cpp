#include "IconDatabase.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <tuple>
#include <utility>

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
    moveEntries(from, 1, to);
}

void IconDatabase::moveEntries(int first, int count, int to) {
    assert(count >= 1 && first >= 1 && first + count - 1 <= entryCount() && to >= 1 &&
           to + count - 1 <= entryCount());
    const auto at = [this](int k) { return entries_.begin() + (k - 1); };
    // A rotation moves every entry once, never copying the whole vector.
    if (first > to) {
        std::rotate(at(to), at(first), at(first + count));
    } else if (first < to) {
        std::rotate(at(first), at(first + count), at(to + count));
    }
}

void IconDatabase::deleteEntry(int k) {
    assert(k >= 1 && k <= entryCount());
    entries_.erase(entries_.begin() + (k - 1));
}

void IconDatabase::deleteEntries(int first, int last) {
    assert(first >= 1 && first <= last && last <= entryCount());
    entries_.erase(entries_.begin() + (first - 1), entries_.begin() + last);
}

void IconDatabase::deleteEntries(const std::vector<int>& numbers) {
    assert(std::is_sorted(numbers.begin(), numbers.end()));
    // Each kept entry moves once, to its place after the ones removed before it.
    std::size_t kept = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (next < numbers.size() && static_cast<std::size_t>(numbers[next]) == i + 1) {
            ++next;
            continue;
        }
        if (kept != i) {
            entries_[kept] = std::move(entries_[i]);
        }
        ++kept;
    }
    assert(next == numbers.size());
    entries_.resize(kept);
}

bool IconDatabase::insertEntries(int k, std::vector<IconEntry> entries) {
    assert(k >= 1 && k <= entryCount() + 1);
    if (entries.size() > static_cast<std::size_t>(kMaxEntries - entryCount())) {
        return false;
    }
    entries_.insert(entries_.begin() + (k - 1), std::make_move_iterator(entries.begin()),
                    std::make_move_iterator(entries.end()));
    return true;
}

bool IconDatabase::insertEntries(std::vector<std::pair<int, IconEntry>> placed) {
    if (placed.size() > static_cast<std::size_t>(kMaxEntries - entryCount())) {
        return false;
    }
    // From the back, each entry moves once: the old ones towards the end, the new ones into the
    // places they name.
    const std::size_t total = entries_.size() + placed.size();
    std::size_t old = entries_.size();
    entries_.resize(total);
    std::size_t next = placed.size();
    for (std::size_t at = total; at-- > 0;) {
        if (next > 0 && static_cast<std::size_t>(placed[next - 1].first) == at + 1) {
            entries_[at] = std::move(placed[--next].second);
        } else {
            assert(old > 0);
            if (--old == at) {
                break; // the entries before stay where they are
            }
            entries_[at] = std::move(entries_[old]);
        }
    }
    assert(next == 0);
    return true;
}

namespace {

// Entry source[i] becomes entry i. Each cycle of the permutation is walked once with one entry
// held aside, so the entries move within their own storage: a second array of 32,767 of them
// (3.4 MB) would cost more in first touches than the sort itself. Their reads, in no order, miss
// the caches: asking for the entry a few steps ahead halves the walk.
void gather(std::vector<IconEntry>& entries, const std::vector<int>& source) {
    constexpr int kAhead = 8;
    std::vector<bool> placed(entries.size());
    for (std::size_t start = 0; start < entries.size(); ++start) {
        if (placed[start]) {
            continue;
        }
        auto ahead = static_cast<std::size_t>(source[start]);
        for (int step = 1; step < kAhead; ++step) {
            ahead = static_cast<std::size_t>(source[ahead]);
        }
        IconEntry held = std::move(entries[start]);
        std::size_t to = start;
        for (auto from = static_cast<std::size_t>(source[to]); from != start;
             from = static_cast<std::size_t>(source[to])) {
            ahead = static_cast<std::size_t>(source[ahead]);
            __builtin_prefetch(&entries[ahead], 1);
            __builtin_prefetch(reinterpret_cast<const char*>(&entries[ahead] + 1) - 1, 1);
            placed[to] = true;
            entries[to] = std::move(entries[from]);
            to = from;
        }
        placed[to] = true;
        entries[to] = std::move(held);
    }
}

} // namespace

std::vector<int> IconDatabase::sortByName() {
    // The names' order is std::string's (unsigned bytes) with ties kept in place: exactly what n
    // passes of neighbour swaps give. A name's first 8 bytes (all that a calculator's names
    // have) as one number and its length decide nearly every comparison, side by side in a small
    // array instead of in entries spread over 3.4 MB; names alike in 8 bytes and longer than 8
    // compare whole.
    struct Key {
        std::uint64_t prefix;
        std::uint32_t length; // 9 for any longer name
        std::uint32_t entry;
    };
    std::vector<Key> keys;
    keys.reserve(entries_.size());
    for (const IconEntry& e : entries_) {
        std::uint64_t prefix = 0;
        for (std::size_t c = 0; c < 8; ++c) {
            prefix = prefix << 8 | (c < e.name.size() ? static_cast<unsigned char>(e.name[c]) : 0u);
        }
        keys.push_back({prefix, static_cast<std::uint32_t>(std::min<std::size_t>(e.name.size(), 9)),
                        static_cast<std::uint32_t>(keys.size())});
    }
    std::stable_sort(keys.begin(), keys.end(), [this](const Key& a, const Key& b) {
        if (a.prefix != b.prefix || a.length != b.length) {
            return std::tie(a.prefix, a.length) < std::tie(b.prefix, b.length);
        }
        return a.length == 9 && entries_[a.entry].name < entries_[b.entry].name;
    });
    std::vector<int> order(keys.size());
    std::transform(keys.begin(), keys.end(), order.begin(),
                   [](const Key& k) { return static_cast<int>(k.entry); });
    gather(entries_, order);
    return order;
}

void IconDatabase::reorder(const std::vector<int>& source) {
    assert(source.size() == entries_.size());
    gather(entries_, source);
}

void IconDatabase::undoSort(const std::vector<int>& order) {
    assert(order.size() == entries_.size());
    // Each entry fetched back from the place the sort gave it, as the sort fetched it.
    std::vector<int> places(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        places[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    }
    reorder(places);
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
