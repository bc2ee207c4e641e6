// The explorer's filter reads the texts its source gives and nothing else, and the index list's
// numbers tell every change of those texts, so a filter over them follows each change of the
// entries by itself.
#include "EntryModel.h"
#include "EntryNumberModel.h"
#include "IconDatabase.h"
#include "IconEntry.h"
#include "IconFilterModel.h"
#include "ModelContractWatch.h"

#include <QSignalSpy>
#include <QStandardItemModel>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The source's rows that the filter lets through, as their display texts.
QStringList shownRows(const QAbstractItemModel& model) {
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row) {
        shown << model.index(row, 0).data().toString();
    }
    return shown;
}

} // namespace

// Over a plain model that gives the texts in the filter's role, with no database anywhere: a list
// of texts matches when any one of them does, a single text when it does.
TEST(IconFilter, MatchesTheTextsItsSourceGivesInItsRole) {
    constexpr int kTexts = Qt::UserRole + 7;
    QStandardItemModel source;
    const std::vector<std::pair<QString, QVariant>> rows = {
        {"apple", QStringList{"apple", "red"}},
        {"berry", QStringList{"berry", "blue"}},
        {"split", QStringList{"ab", "cd"}},
        {"single", QString("Grape")},
        {"none", QVariant()},
    };
    for (const auto& [display, texts] : rows) {
        auto* item = new QStandardItem(display);
        item->setData(texts, kTexts);
        source.appendRow(item);
    }
    IconFilterModel filter(kTexts, nullptr);
    filter.setSourceModel(&source);
    const ModelContractWatch contract({&filter});
    struct Case {
        const char* text;
        QStringList shown;
    };
    for (const Case& c : std::vector<Case>{
             {"", {"apple", "berry", "split", "single", "none"}},
             {"RED", {"apple"}}, // case-insensitive, the second text
             {"b", {"berry", "split"}},
             {"bc", {}}, // never across the end of one text and the start of the next
             {"grape", {"single"}},
             {"e", {"apple", "berry", "single"}},
             {"single", {}}, // the display text is not looked in...
             {"none", {}},   // ...not even for a row without texts
         }) {
        filter.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(shownRows(filter), c.shown) << c.text;
    }
    // A change of the texts the source tells is filtered anew.
    filter.setText(QStringLiteral("blue"));
    source.item(0)->setData(QStringList{"apple", "blue"}, kTexts);
    EXPECT_EQ(shownRows(filter), (QStringList{"apple", "berry"}));
    EXPECT_EQ(ModelContractWatch::breaches(), QStringList{});
}

namespace {

struct EntriesChange {
    const char* label;
    std::function<void(EntryModel&)> change;
    QStringList numbers; // the numbers the filter "p" shows after it
};

} // namespace

// Over the entries' numbers, the filter shows each change of the entries at once: the numbers
// tell a change of every row that stands for another entry afterwards, or whose entry changed.
TEST(EntryNumbers, EveryChangeOfTheEntriesReachesAFilterOverTheNumbers) {
    // "p" matches plum (1), apple (2, by name) and kiwi (4, by comment), not berry (3).
    const std::vector<EntriesChange> cases = {
        {"a modify that no longer matches",
         [](EntryModel& m) { m.modifyEntry(1, "fig", "", ""); },
         {"2", "4"}},
        {"a modify that matches",
         [](EntryModel& m) { m.modifyEntry(3, "pear", "", ""); },
         {"1", "2", "3", "4"}},
        {"an insert before them",
         [](EntryModel& m) {
             m.insertEntry(1, {"date", "", "", recordSizeFor("")});
         },
         {"2", "3", "5"}},
        {"a removal among them", [](EntryModel& m) { m.removeEntry(2); }, {"1", "3"}},
        {"the last ones removed", [](EntryModel& m) { m.removeEntriesFrom(3); }, {"1", "2"}},
        {"a move down", [](EntryModel& m) { m.moveEntry(1, 4); }, {"1", "3", "4"}},
        {"a move up", [](EntryModel& m) { m.moveEntry(4, 1); }, {"1", "2", "3"}},
        {"a sort", [](EntryModel& m) { (void)m.sortByName(); }, {"1", "3", "4"}},
        {"all replaced",
         [](EntryModel& m) {
             m.replaceAll({{"top", "", "", recordSizeFor("")}, {"cap", "", "", recordSizeFor("")}});
         },
         {"1", "2"}},
    };
    for (const EntriesChange& c : cases) {
        SCOPED_TRACE(c.label);
        IconDatabase db;
        for (const auto& [name, comment] : std::vector<std::pair<std::string, std::string>>{
                 {"plum", ""}, {"apple", ""}, {"berry", ""}, {"kiwi", "pip"}}) {
            ASSERT_TRUE(db.addEntry(name, comment, "").has_value());
        }
        EntryModel entries(db, nullptr);
        EntryNumberModel numbers(&entries, nullptr);
        IconFilterModel filter(EntryModel::FilterTextsRole, nullptr);
        filter.setSourceModel(&numbers);
        filter.setText(QStringLiteral("p"));
        ASSERT_EQ(shownRows(filter), (QStringList{"1", "2", "4"}));
        const ModelContractWatch contract({&entries, &numbers, &filter});
        c.change(entries);
        EXPECT_EQ(shownRows(filter), c.numbers);
        EXPECT_EQ(ModelContractWatch::breaches(), QStringList{});
    }
}

// A Modify changes no number, and still tells the numbers' views which row changed: the texts
// they may be filtered by are that row's too.
TEST(EntryNumbers, AModifyTellsItsRowToTheNumbersViews) {
    IconDatabase db;
    for (const char* name : {"a", "b", "c"}) {
        ASSERT_TRUE(db.addEntry(name, "", "").has_value());
    }
    EntryModel entries(db, nullptr);
    EntryNumberModel numbers(&entries, nullptr);
    QSignalSpy changed(&numbers, &QAbstractItemModel::dataChanged);
    entries.modifyEntry(2, "z", "new", "");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), numbers.index(1));
    EXPECT_EQ(changed.at(0).at(1).toModelIndex(), numbers.index(1));
    EXPECT_EQ(numbers.index(1).data().toString(), "2") << "the number stays";
    EXPECT_EQ(numbers.index(1).data(EntryModel::FilterTextsRole).toStringList(),
              (QStringList{"z", "new"}));
}
