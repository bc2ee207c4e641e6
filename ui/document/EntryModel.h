#pragma once

#include <QAbstractListModel>

#include <string>
#include <utility>
#include <vector>

class IconDatabase;
struct IconEntry;

// The one item model of a document's entries: one row per entry, its name as the display text.
// Rows are read from the database as they are shown, never copied, so 32,767 entries cost no
// more than the rows on screen. Each change of the entries is made here, between the begin and
// end notices Qt's views expect, and nowhere else; the index list and the grid see the same
// rows through proxies of their own shape.
class EntryModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        // What the explorer's filter looks in: the name and the comment, as a QStringList.
        FilterTextsRole = Qt::UserRole,
    };

    EntryModel(IconDatabase& db, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    // The name (display, edit), name and comment (tooltip and FilterTextsRole), and the name
    // or, for an entry without one, its number (accessible text).
    QVariant data(const QModelIndex& index, int role) const override;

    // The changes. Entry numbers count from 1, as IconDatabase's do, and each has its
    // precondition: a number outside the entries is a programming error.
    void appendEntries(const std::vector<IconEntry>& entries); // all fit, as IconDocument checks
    void removeEntriesFrom(int first);                         // first to the last
    void insertEntry(int k, IconEntry entry);                  // the database has room
    void removeEntry(int k);
    void replaceEntry(int k, IconEntry entry);
    void modifyEntry(int k, std::string name, std::string comment, std::string iconFile);
    void moveEntry(int from, int to);
    // Every row keeps its place and shows another entry: a change of data, not of layout, so
    // the views only repaint.
    std::vector<int> sortByName();
    void undoSort(const std::vector<int>& order);
    // Many entries at once, each told to the views as runs of rows next to each other; past
    // kMostRuns runs the views are told of a reset instead, which costs them one pass where
    // thousands of runs would cost a pass each.
    static constexpr int kMostRuns = 64;
    // The runs of consecutive numbers in ascending numbers: first and last of each.
    static std::vector<std::pair<int, int>> runsOf(const std::vector<int>& numbers);
    // Entries by number, ascending.
    void removeEntries(const std::vector<int>& numbers);
    // Entries with the numbers they take, ascending; the database has room for them.
    void insertEntries(std::vector<std::pair<int, IconEntry>> placed);
    // The entry at row source[i] goes to row i: told as moves of runs of rows, or past
    // kMostRuns of them as a change of layout, the persistent indexes following their entries.
    void permute(const std::vector<int>& source);
    // The same order as permute, told as a change of data as the sorts are (see sortByName).
    void reorder(const std::vector<int>& source);
    // Every row anew: the entries of another database.
    void replaceAll(std::vector<IconEntry> entries);

private:
    void entriesChanged(int first, int last);

    IconDatabase& db_;
};
