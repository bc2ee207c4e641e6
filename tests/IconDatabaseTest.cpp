/*
 * Tests an icon database of one-based numbered entries against its edits and reorderings; each
 * entry holds a name, comment, picture file and record size. Helpers build databases whose entries
 * differ in comment and file, so a test can see whether whole entries moved. A plain bubble sort
 * is the reference that the name sort must match exactly, equal names included. Most edits are
 * checked in pairs (delete then insert, move then move back, sort then undoSort), with the whole
 * database compared afterwards. Limits are tested at kMaxEntries, where every refused growth must
 * leave the entries unchanged.
 */
#include "IconDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// lead followed by the number i. Appended, not as "literal" + std::string, which GCC 12 warns
// about wrongly at -O2 (-Wrestrict) as it inlines the insertion at the front.
std::string numbered(const char* lead, int i) {
    std::string text = lead;
    text += std::to_string(i);
    return text;
}

// Names in the database's order; the sort and move tests compare these against expected lists.
std::vector<std::string> namesOf(const IconDatabase& db) {
    std::vector<std::string> names;
    for (const IconEntry& e : db.entries()) {
        names.push_back(e.name);
    }
    return names;
}

// Entry i (counting from 1) gets comment "c<i>" and picture "f<i>", so entries with the same name
// still differ and a test can tell whether whole entries moved. These comments are two or more
// bytes, so record sizes exceed 72; "c1" gives 74.
IconDatabase databaseNamed(const std::vector<std::string>& names) {
    IconDatabase db;
    int i = 0;
    for (const std::string& n : names) {
        ++i;
        db.addEntry(n, numbered("c", i), numbered("f", i));
    }
    return db;
}

// The neighbour-swapping sort the explorer's "Sort" is defined by: n passes, no early stop.
void referenceBubbleSort(std::vector<IconEntry>& entries) {
    // Swaps only when the left name is strictly greater, so equal names never pass each other and
    // the result is stable. std::string compares bytes as unsigned char, so "\xff" sorts after
    // "a".
    const std::size_t n = entries.size();
    for (std::size_t pass = 0; pass < n; ++pass) {
        for (std::size_t j = 1; j < n; ++j) {
            if (entries[j - 1].name > entries[j].name) {
                std::swap(entries[j - 1], entries[j]);
            }
        }
    }
}

} // namespace

// Each expected size is 72 plus the text length rounded down to even: 31 gives 72 + 30 = 102,
// while 0 and 1 both give 72.
TEST(RecordSizeFor, AddsHeaderBitmapAndEvenPadding) {
    const std::vector<std::pair<std::size_t, int>> cases = {
        {0, 72}, {1, 72}, {2, 74}, {3, 74}, {6, 78}, {7, 78}, {20, 92}, {31, 102}, {32, 104}};
    for (auto [length, expected] : cases) {
        EXPECT_EQ(recordSizeFor(std::string(length, 'x')), expected) << "length " << length;
    }
}

// reset clears the name and model as well as the entries, which deleting the last entry does not.
TEST(IconDatabase, StartsEmptyForTheTi92PlusAndResetsToThatState) {
    IconDatabase db;
    EXPECT_EQ(db.entryCount(), 0);
    EXPECT_EQ(db.dbName, "");
    EXPECT_EQ(db.targetModel, TargetModel::Ti92PlusV200);
    db.dbName = "games";
    db.targetModel = TargetModel::Ti89;
    db.addEntry("a", "", "a.bmp");
    db.reset();
    EXPECT_EQ(db.entryCount(), 0);
    EXPECT_EQ(db.dbName, "");
    EXPECT_EQ(db.targetModel, TargetModel::Ti92PlusV200);
}

// addEntry returns the new entry's one-based number. The record size follows the comment: "abcd"
// gives 76, and going back to "abc" gives 74 whatever the name and picture.
TEST(IconDatabase, AddAndModifyKeepRecordSizeInStepWithTheComment) {
    IconDatabase db;
    EXPECT_EQ(db.addEntry("", "", "x.bmp"), 1);
    EXPECT_EQ(db.entry(1).recordSize, 72);
    EXPECT_EQ(db.addEntry("calc", "abc", "y.bmp"), 2);
    EXPECT_EQ(db.entry(2).recordSize, 74);
    db.modifyEntry(2, "calc", "abcd", "y.bmp");
    EXPECT_EQ(db.entry(2).recordSize, 76);
    db.modifyEntry(2, "calc2", "abc", "z.bmp");
    EXPECT_EQ(db.entry(2), (IconEntry{"calc2", "abc", "z.bmp", 74}));
    EXPECT_EQ(db.entryCount(), 2);
}

// No length limit is applied on storage: a 300-byte comment is read back whole, though it is
// longer than either model's commentLimit.
TEST(IconDatabase, StoresLongNamesAndCommentsUnchanged) {
    IconDatabase db;
    const std::string name(40, 'n');
    const std::string comment(300, 'c');
    db.addEntry(name, comment, "p");
    EXPECT_EQ(db.entry(1).name, name);
    EXPECT_EQ(db.entry(1).comment, comment);
}

TEST(IconDatabase, DeleteMovesLaterEntriesUpWithAllTheirFields) {
    IconDatabase db = databaseNamed({"A", "B", "C", "D"});
    // Entry 3 gets a longer comment and so a different record size, letting the checks below show
    // that deletion carries every field of later entries, size included.
    db.modifyEntry(3, "C", "a longer comment", "c.bmp");
    const IconEntry third = db.entry(3);
    const IconEntry fourth = db.entry(4);
    db.deleteEntry(2);
    ASSERT_EQ(db.entryCount(), 3);
    EXPECT_EQ(db.entry(2), third);
    EXPECT_EQ(db.entry(3), fourth);

    // Deleting the last entry leaves the earlier ones as they were.
    db.deleteEntry(3);
    EXPECT_EQ(namesOf(db), (std::vector<std::string>{"A", "C"}));
}

TEST(IconDatabase, DeletingTheOnlyEntryKeepsNameAndModel) {
    IconDatabase db;
    db.dbName = "games";
    db.targetModel = TargetModel::Ti89;
    db.addEntry("a", "", "a.bmp");
    db.deleteEntry(1);
    EXPECT_EQ(db.entryCount(), 0);
    EXPECT_EQ(db.dbName, "games");
    EXPECT_EQ(db.targetModel, TargetModel::Ti89);
    // Numbering starts again at 1 once the database is empty.
    EXPECT_EQ(db.addEntry("b", "", "b.bmp"), 1);
}

// One row of the name-sort table; label names the generated test.
struct SortCase {
    const char* label;
    // Lets gtest print a row by its label instead of its raw bytes.
    friend void PrintTo(const SortCase& c, std::ostream* os) { *os << c.label; }
    std::vector<std::string> before;
    std::vector<std::string> after;
};

class SortByName : public testing::TestWithParam<SortCase> {};

TEST_P(SortByName, OrdersByteWiseWithoutCaseFolding) {
    IconDatabase db = databaseNamed(GetParam().before);
    db.sortByName();
    EXPECT_EQ(namesOf(db), GetParam().after);
}

// The naming lambda turns each label into the test's name, so labels must stay valid identifiers.
// The rows pin down byte order: "10" precedes "9" because '1' is below '9', capitals come before
// lower case, a prefix precedes its extensions, and byte 0xE9 sorts after 'z'.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortByName,
    testing::Values(SortCase{"empty", {}, {}}, SortCase{"single", {"z"}, {"z"}},
                    SortCase{"equalNamesKeepOrder", {"b", "a", "a"}, {"a", "a", "b"}},
                    SortCase{"capitalsFirst", {"a", "B"}, {"B", "a"}},
                    SortCase{"digitsNotNumeric", {"10", "9"}, {"10", "9"}},
                    SortCase{"prefixFirst", {"ab", "a"}, {"a", "ab"}},
                    SortCase{"emptyNameFirst", {"a", ""}, {"", "a"}},
                    SortCase{"highBytesAfterAscii", {"\xE9", "z"}, {"z", "\xE9"}},
                    SortCase{"mixed", {"b", "B", "a", "B"}, {"B", "B", "a", "b"}}),
    [](const testing::TestParamInfo<SortCase>& row) { return row.param.label; });

// The two "B" entries must end at 1 and 2 in insertion order, each with its own comment and
// picture, and "b" ends last at 4.
TEST(SortByName, EqualNamesKeepTheirOwnCommentsAndPictures) {
    IconDatabase db;
    db.addEntry("b", "first b", "b1.bmp");
    db.addEntry("B", "first B", "B1.bmp");
    db.addEntry("a", "the a", "a.bmp");
    db.addEntry("B", "second B", "B2.bmp");
    db.sortByName();
    EXPECT_EQ(db.entry(1).comment, "first B");
    EXPECT_EQ(db.entry(2).comment, "second B");
    EXPECT_EQ(db.entry(2).iconFile, "B2.bmp");
    EXPECT_EQ(db.entry(4).comment, "first b");
}

// A fixed seed makes every run draw the same 200 databases of up to 60 names, each 0 to 3 bytes
// drawn from a set that includes 0x01 and 0xff. Comparing whole entries against the reference also
// checks stability, since each comment records its entry's insertion index.
TEST(SortByName, GivesExactlyTheResultOfTheNPassBubbleSort) {
    std::mt19937 random(20261213);
    const std::string alphabet = "aAb\x01\xff";
    for (int round = 0; round < 200; ++round) {
        IconDatabase db;
        const int n = std::uniform_int_distribution<int>(0, 60)(random);
        for (int i = 0; i < n; ++i) {
            std::string name;
            const int length = std::uniform_int_distribution<int>(0, 3)(random);
            for (int c = 0; c < length; ++c) {
                name.push_back(alphabet[random() % alphabet.size()]);
            }
            db.addEntry(name, std::to_string(i), numbered("f", i));
        }
        std::vector<IconEntry> expected = db.entries();
        referenceBubbleSort(expected);
        db.sortByName();
        ASSERT_EQ(db.entries(), expected) << "round " << round;
    }
}

// Names longer than 8 bytes or with zero bytes, many of them alike in their first 8, sort as the
// neighbour swaps sort them. Sort and its undo move the entries within the storage they are in
// (a Sort at 32,767 entries touches no fresh memory); the order returned says where each entry
// came from, and undo puts every entry back in its place.
TEST(SortByName, LongNamesSortAsTheNPassBubbleSortAndUndoPutsEveryEntryBack) {
    std::mt19937 random(20260317);
    // Built with an explicit length of 3 because the literal starts with a zero byte, where the
    // C-string constructor would stop.
    const std::string tails("\0a\xff", 3);
    for (int round = 0; round < 300; ++round) {
        IconDatabase db;
        const int n = std::uniform_int_distribution<int>(0, 60)(random);
        for (int i = 0; i < n; ++i) {
            // Three names in four start with a seven-byte prefix, so with up to four tail bytes
            // they reach 11 bytes and often share their first 8.
            std::string name = random() % 4 != 0 ? "kestran" : "";
            const int length = std::uniform_int_distribution<int>(0, 4)(random);
            for (int c = 0; c < length; ++c) {
                name.push_back(tails[random() % tails.size()]);
            }
            // The long picture path exceeds common small-string buffers, so each entry holds text
            // on the heap.
            db.addEntry(name, std::to_string(i),
                        numbered("/a/folder/long/enough/to/live/on/the/heap/", i) + ".bmp");
        }
        const std::vector<IconEntry> before = db.entries();
        std::vector<IconEntry> expected = before;
        referenceBubbleSort(expected);
        // Recorded before sorting; the checks below require the same vector storage after
        // sortByName and again after undoSort.
        const IconEntry* storage = db.entries().data();
        // order[i] is the zero-based index, in the unsorted list, of the entry now at place i.
        const std::vector<int> order = db.sortByName();
        ASSERT_EQ(db.entries(), expected) << "round " << round;
        ASSERT_EQ(db.entries().data(), storage) << "round " << round;
        ASSERT_EQ(order.size(), before.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            ASSERT_EQ(db.entries()[i], before[static_cast<std::size_t>(order[i])])
                << "round " << round << ", place " << i;
        }
        // Takes the same order list and returns each entry to its original place.
        db.undoSort(order);
        ASSERT_EQ(db.entries().data(), storage) << "round " << round;
        ASSERT_EQ(db.entries(), before) << "round " << round;
    }
}

// appendEntries stores record sizes as given, 90 for a two-byte comment where recordSizeFor would
// give 74. It returns the number of the first appended entry.
TEST(IconDatabase, AppendEntriesKeepsTheRecordSizesGiven) {
    IconDatabase db = databaseNamed({"a", "b", "c"});
    const std::vector<IconEntry> records = {{"d", "xy", "temp4.bmp", 90},
                                            {"e", "", "temp5.bmp", 72}};
    EXPECT_EQ(db.appendEntries(records), 4);
    EXPECT_EQ(db.entry(4), records[0]);
    EXPECT_EQ(db.entry(5), records[1]);
    // An empty append changes nothing and returns the number one past the last, 6 here.
    EXPECT_EQ(db.appendEntries({}), 6);
    EXPECT_EQ(db.entryCount(), 5);
}

// With kMaxEntries - 1 entries there is room for one: a two-entry append is refused whole and one
// addEntry fits. After that, both addEntry and insertEntry refuse without touching the entries.
TEST(IconDatabase, RefusesToGrowPastTheLargestCountAndChangesNothing) {
    IconDatabase db;
    std::vector<IconEntry> many(IconDatabase::kMaxEntries - 1, IconEntry{"n", "", "f", 72});
    ASSERT_EQ(db.appendEntries(many), 1);
    EXPECT_EQ(db.appendEntries({{"x", "", "f", 72}, {"y", "", "f", 72}}), std::nullopt);
    EXPECT_EQ(db.entryCount(), IconDatabase::kMaxEntries - 1);
    EXPECT_EQ(db.addEntry("last", "", "f"), IconDatabase::kMaxEntries);
    EXPECT_EQ(db.addEntry("over", "", "f"), std::nullopt);
    EXPECT_FALSE(db.insertEntry(1, {"over", "", "f", 72}));
    EXPECT_EQ(db.entryCount(), IconDatabase::kMaxEntries);
    EXPECT_EQ(db.entry(1).name, "n");
}

// What undo puts back is the entry as it was, its stored record size included, in its place.
TEST(IconDatabase, InsertAndReplacePutWholeEntriesBackInTheirPlace) {
    IconDatabase db;
    ASSERT_EQ(db.appendEntries({{"a", "", "1", 72}, {"c", "", "3", 72}}), 1);
    const IconEntry padded{"b", "xyz", "2", 80}; // a size other tools may write
    ASSERT_TRUE(db.insertEntry(2, padded));
    // Number 4 is one past the last of three, so this insert appends.
    ASSERT_TRUE(db.insertEntry(4, {"d", "", "4", 72}));
    std::vector<std::string> names;
    for (const IconEntry& e : db.entries()) {
        names.push_back(e.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(db.entry(2).recordSize, 80);
    // replaceEntry stores the whole entry, size 80 included, rather than recomputing the size.
    db.replaceEntry(3, padded);
    EXPECT_EQ(db.entry(3).comment, "xyz");
    EXPECT_EQ(db.entry(3).recordSize, 80);
}

namespace {

// A move from one number to another, and the names expected afterwards.
struct MoveCase {
    const char* label;
    int from;
    int to;
    std::vector<std::string> names;
};

class MoveEntry : public testing::TestWithParam<MoveCase> {};

} // namespace

// An entry dragged to another place: the ones between close up behind it, the rest stay, and
// moving it back restores every entry whole.
TEST_P(MoveEntry, PutsTheEntryInItsNewPlaceAndMovingBackRestoresAll) {
    const MoveCase& c = GetParam();
    IconDatabase db = databaseNamed({"a", "b", "c", "d", "e"});
    // The list is now a, b, p, c, d, e. For MiddleBackward, entry 5 (d) goes to 2 and b, p and c
    // each shift one place later, giving a, d, b, p, c, e.
    ASSERT_TRUE(db.insertEntry(3, {"p", "padded", "fp", 80})); // a record size kept as given
    const std::vector<IconEntry> before = db.entries();
    const IconEntry moved = db.entry(c.from);
    db.moveEntry(c.from, c.to);
    EXPECT_EQ(namesOf(db), c.names);
    EXPECT_EQ(db.entry(c.to), moved);
    db.moveEntry(c.to, c.from);
    EXPECT_EQ(db.entries(), before);
}

// OntoItself checks that moving an entry to its own number changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, MoveEntry,
    testing::Values(MoveCase{"OneForward", 1, 2, {"b", "a", "p", "c", "d", "e"}},
                    MoveCase{"FirstToLast", 1, 6, {"b", "p", "c", "d", "e", "a"}},
                    MoveCase{"LastToFirst", 6, 1, {"e", "a", "b", "p", "c", "d"}},
                    MoveCase{"MiddleBackward", 5, 2, {"a", "d", "b", "p", "c", "e"}},
                    MoveCase{"MiddleForward", 3, 5, {"a", "b", "c", "d", "p", "e"}},
                    MoveCase{"OntoItself", 4, 4, {"a", "b", "p", "c", "d", "e"}}),
    [](const testing::TestParamInfo<MoveCase>& row) { return std::string(row.param.label); });

namespace {

struct ManyCase {
    const char* label;
    std::vector<int> numbers; // ascending
};

} // namespace

// Entries removed at once, from wherever they are, leave the others in order, and put back with
// their numbers they give the database it had, every field included.
TEST(IconDatabase, ManyEntriesRemovedAtOnceComeBackToTheirPlaces) {
    // Numbers are one-based positions in the eight-entry database.
    const std::vector<ManyCase> cases = {
        {"none", {}},         {"the first", {1}},          {"the last", {8}},
        {"a run", {3, 4, 5}}, {"scattered", {1, 3, 6, 8}}, {"all", {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    const IconDatabase before = databaseNamed({"a", "b", "c", "d", "e", "f", "g", "h"});
    for (const ManyCase& c : cases) {
        SCOPED_TRACE(c.label);
        IconDatabase db = before;
        // Each removed entry paired with its number before removal; insertEntries takes these
        // pairs and puts each entry back at that number.
        std::vector<std::pair<int, IconEntry>> gone;
        std::vector<std::string> left;
        for (int k = 1; k <= before.entryCount(); ++k) {
            if (std::find(c.numbers.begin(), c.numbers.end(), k) != c.numbers.end()) {
                gone.emplace_back(k, before.entry(k));
            } else {
                left.push_back(before.entry(k).name);
            }
        }
        db.deleteEntries(c.numbers);
        EXPECT_EQ(namesOf(db), left);
        ASSERT_TRUE(db.insertEntries(gone));
        EXPECT_EQ(db.entries(), before.entries());
    }
}

TEST(IconDatabase, RunsOfEntriesAreRemovedInsertedAndMovedWhole) {
    IconDatabase db = databaseNamed({"a", "b", "c", "d", "e", "f"});
    const std::vector<IconEntry> all = db.entries();
    // deleteEntries(2, 4) removes entries 2 through 4, here b, c and d.
    db.deleteEntries(2, 4);
    EXPECT_EQ(namesOf(db), (std::vector<std::string>{"a", "e", "f"}));
    // Inserts the three in order, the first at number 2.
    ASSERT_TRUE(db.insertEntries(2, {all[1], all[2], all[3]}));
    EXPECT_EQ(db.entries(), all);
    // moveEntries takes the first number, the count and the target: the two entries starting at 5
    // go to 1.
    db.moveEntries(5, 2, 1); // e and f to the front
    EXPECT_EQ(namesOf(db), (std::vector<std::string>{"e", "f", "a", "b", "c", "d"}));
    // The two entries at 1 move so that the run starts at 5, ending the list again.
    db.moveEntries(1, 2, 5); // and back to the end
    EXPECT_EQ(db.entries(), all);
    // reorder takes the same form of list that sortByName returns: place i gets the entry from
    // index list[i], so this list reverses the entries. undoSort of the same list restores them.
    db.reorder({5, 4, 3, 2, 1, 0});
    EXPECT_EQ(namesOf(db), (std::vector<std::string>{"f", "e", "d", "c", "b", "a"}));
    db.undoSort({5, 4, 3, 2, 1, 0});
    EXPECT_EQ(db.entries(), all);
}

TEST(IconDatabase, InsertingManyPastTheLargestCountChangesNothing) {
    IconDatabase db;
    // Default-constructed entries fill all but one slot.
    ASSERT_TRUE(db.appendEntries(std::vector<IconEntry>(IconDatabase::kMaxEntries - 1)));
    // Both insert forms refuse a two-entry insert as a whole and return false.
    EXPECT_FALSE(db.insertEntries(1, std::vector<IconEntry>(2)));
    EXPECT_FALSE(db.insertEntries({{1, IconEntry{}}, {2, IconEntry{}}}));
    EXPECT_EQ(db.entryCount(), IconDatabase::kMaxEntries - 1);
    // A single entry still fits the last free slot, and is accepted with the record size of 0 it
    // was given.
    EXPECT_TRUE(db.insertEntries({{1, IconEntry{"x", "", "", 0}}}));
    EXPECT_EQ(db.entry(1).name, "x");
}

// traitsOf maps each model to its comment limit, display text, converter switch and file
// extension; these checks pin both rows.
TEST(TargetModel, TableHoldsEveryDifferenceBetweenTheFamilies) {
    const TargetModelTraits& ti89 = traitsOf(TargetModel::Ti89);
    const TargetModelTraits& ti92 = traitsOf(TargetModel::Ti92PlusV200);
    EXPECT_EQ(ti89.commentLimit, 20);
    EXPECT_EQ(ti92.commentLimit, 32);
    EXPECT_EQ(ti89.typeText, "TI-89");
    EXPECT_EQ(ti92.typeText, "TI-92+/V200");
    EXPECT_EQ(ti89.converterSwitch, "-89");
    EXPECT_EQ(ti92.converterSwitch, "-92");
    EXPECT_EQ(ti89.extension, ".89y");
    EXPECT_EQ(ti92.extension, ".9xy");
}
