/*
 * Checks that DropDownList, built over a QComboBox, raises selectionChanged only when its selected
 * index really changes, and that the list and the box always agree on that index. Each Case runs
 * its action on a fresh ListFixture, then compares the list's index, the box's index and the exact
 * sequence of events with what the case expects. A last test checks that the new index is already
 * readable from inside the signal's handler.
 */
#include "DropDownList.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

// A list of three items with every selection event it raises recorded.
struct ListFixture {
    // The box is declared before the list so it exists when the list is built from its address,
    // and it outlives the list because members are destroyed in reverse order.
    QComboBox box;
    DropDownList list{&box};
    // Every index the signal carried, in order, with repeats kept so that a duplicate event shows
    // up as a second entry.
    std::vector<int> events;
    ListFixture() {
        // Connected in the constructor, before any case acts, so no event the action raises is
        // missed.
        QObject::connect(&list, &DropDownList::selectionChanged,
                         [this](int index) { events.push_back(index); });
    }
};

struct Case {
    const char* label;
    std::function<void(ListFixture&)> act;
    int selected;
    std::vector<int> events;
    // Lets gtest print a failing case by its label instead of by the struct's raw bytes.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }
};

class DropDownListSemantics : public testing::TestWithParam<Case> {};

} // namespace

TEST_P(DropDownListSemantics, RaisesSelectionEventsOnlyWhenTheSelectionChanges) {
    ListFixture f;
    GetParam().act(f);
    EXPECT_EQ(f.list.selectedIndex(), GetParam().selected);
    // The box must agree with the list; -1 here means that neither has a selection.
    EXPECT_EQ(f.box.currentIndex(), GetParam().selected);
    EXPECT_EQ(f.events, GetParam().events);
}

// The last argument names each test after its label, so labels must stay unique and use only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DropDownListSemantics,
                         testing::Values(Case{"appendingKeepsNoSelection",
                                              [](ListFixture& f) {
                                                  f.list.append("a");
                                                  f.list.append("b");
                                              },
                                              -1,
                                              {}},
                                         Case{"selectByCodeRaisesOnce",
                                              [](ListFixture& f) {
                                                  f.list.append("a");
                                                  f.list.append("b");
                                                  f.list.select(1);
                                              },
                                              1,
                                              {1}},
                                         Case{"selectingTheSelectedRaisesNothing",
                                              [](ListFixture& f) {
                                                  f.list.append("a");
                                                  f.list.select(0);
                                                  // Selecting the index that is already selected adds
                                                  // no event, so the events stay {0}.
                                                  f.list.select(0);
                                              },
                                              0,
                                              {0}},
                                         Case{"appendingKeepsTheSelection",
                                              [](ListFixture& f) {
                                                  f.list.append("a");
                                                  f.list.select(0);
                                                  f.list.append("b");
                                              },
                                              0,
                                              {0}},
                                         Case{"clearingRaisesNothing",
                                              [](ListFixture& f) {
                                                  f.list.append("a");
                                                  f.list.select(0);
                                                  // Clearing drops the selection to -1 without
                                                  // raising, and the later append does not select "c".
                                                  f.list.clear();
                                                  f.list.append("c");
                                              },
                                              -1,
                                              {0}},
                                         Case{"afterClearSelectingZeroRaises",
                                              [](ListFixture& f) {
                                                  f.list.append("a");
                                                  f.list.select(0);
                                                  f.list.clear();
                                                  f.list.append("c");
                                                  // Index 0 raises again here, because the clear moved
                                                  // the selection to -1 first: the events become {0,
                                                  // 0}.
                                                  f.list.select(0);
                                              },
                                              0,
                                              {0, 0}},
                                         Case{"userPickRaises",
                                              [](ListFixture& f) {
                                                  f.list.append("a");
                                                  f.list.append("b");
                                                  // A pick made on the box itself reaches the list's
                                                  // event; the repeated pick of the same index adds
                                                  // nothing.
                                                  f.box.setCurrentIndex(1);
                                                  f.box.setCurrentIndex(1);
                                              },
                                              1,
                                              {1}},
                                         Case{"renamingAnItemRaisesNothing",
                                              [](ListFixture& f) {
                                                  f.list.append("a");
                                                  f.list.select(0);
                                                  // Renaming the selected item keeps index 0 and
                                                  // raises nothing.
                                                  f.list.setItemText(0, "z");
                                              },
                                              0,
                                              {0}}),
                         [](const testing::TestParamInfo<Case>& row) { return row.param.label; });

TEST(DropDownList, EventRunsInsideTheCallThatSelects) {
    QComboBox box;
    DropDownList list(&box);
    list.append("a");
    list.append("b");
    // -2 is neither a valid index nor -1, so if it is still there the handler never ran.
    int seenInside = -2;
    QObject::connect(&list, &DropDownList::selectionChanged,
                     [&](int) { seenInside = list.selectedIndex(); });
    list.select(1);
    EXPECT_EQ(seenInside, 1);
    // selectedText follows the selected index: 1 gives "b".
    EXPECT_EQ(list.selectedText(), "b");
}
