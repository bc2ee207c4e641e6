#pragma once

#include "IconEntry.h"
#include "TargetModel.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The one in-memory icon database the program edits.
//
// Error style of the core: a broken precondition (an entry number outside 1..entryCount()) is a
// programming error and is asserted; a request the data cannot take (growing past kMaxEntries)
// is refused with an empty optional and changes nothing.
class IconDatabase {
public:
    static constexpr int kMaxEntries = 32767; // the count is a signed 16-bit number

    std::string dbName; // base name of the calculator file on the PC
    TargetModel targetModel = TargetModel::Ti92PlusV200;

    int entryCount() const { return static_cast<int>(entries_.size()); }

    // Entry k, numbered from 1.
    const IconEntry& entry(int k) const;
    const std::vector<IconEntry>& entries() const { return entries_; }

    // Appends an entry whose record size follows from its comment; returns its number.
    std::optional<int> addEntry(std::string name, std::string comment, std::string iconFile);

    // Replaces name, comment and picture file of entry k and recomputes its record size.
    void modifyEntry(int k, std::string name, std::string comment, std::string iconFile);

    // Puts a whole entry (its record size included) back as entry k, as it was.
    void replaceEntry(int k, IconEntry entry);

    // Removes entry k; the entries after it move up one place.
    void deleteEntry(int k);

    // Inserts a whole entry as entry k (1 to entryCount() + 1); the entries from k on move down
    // one place. Refused, with nothing changed, when the database is full.
    bool insertEntry(int k, IconEntry entry);

    // Entries first to last removed at once; the entries after them move up.
    void deleteEntries(int first, int last);
    // Entries given, each an entry number (ascending, each at most entryCount()), removed in one
    // pass over the database however scattered they are.
    void deleteEntries(const std::vector<int>& numbers);
    // Whole entries inserted as entries k, k + 1, ... (k from 1 to entryCount() + 1). Refused,
    // with nothing changed, when they do not fit.
    bool insertEntries(int k, std::vector<IconEntry> entries);
    // Whole entries put in as the numbers they come with (ascending, numbered as after the
    // insert), in one pass: what deleteEntries(numbers) takes away comes back. Refused, with
    // nothing changed, when they do not fit.
    bool insertEntries(std::vector<std::pair<int, IconEntry>> placed);

    // Takes entry from out of its place and puts it back as entry to (both 1 to entryCount());
    // the entries between move one place towards from. moveEntry(to, from) takes it back.
    void moveEntry(int from, int to);

    // The count entries from first on taken out and put back from place to on (to + count - 1 at
    // most entryCount()); the entries between move towards where they were, as moveEntry's do.
    void moveEntries(int first, int count, int to);

    // Stable ascending sort by name, compared byte by byte without case folding. Returns, for
    // each new place, the place (from 0) the entry had before: all that undoing the sort needs.
    std::vector<int> sortByName();
    // Puts the entries back where they were before the sort that returned order.
    void undoSort(const std::vector<int>& order);
    // Any new order: the entry at place source[i] (from 0) goes to place i. undoSort(source)
    // takes it back.
    void reorder(const std::vector<int>& source);

    // Appends the records unchanged (their record sizes included), all or none; returns the
    // number of the first new entry, or entryCount() + 1 for an empty list.
    std::optional<int> appendEntries(const std::vector<IconEntry>& records);

    // Back to the start-up state: no name, no entries, TI-92 Plus / Voyage 200.
    void reset();

private:
    std::vector<IconEntry> entries_;
};
