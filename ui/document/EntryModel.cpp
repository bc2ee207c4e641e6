/*
 * Every change of the entries passes through this model, which brackets each database call with
 * Qt's begin and end notices so views and persistent indexes follow. Rows count from 0 and entry
 * numbers from 1, so each call shifts by one. Changes within rows, sorts and reorders are told as
 * data changes. Many inserts or removals become runs of row notices, or one reset or layout change
 * past kMostRuns runs.
 */
#include "EntryModel.h"

#include "CalcCharset.h"
#include "IconDatabase.h"
#include "PlainText.h"

#include <algorithm>
#include <numeric>

EntryModel::EntryModel(IconDatabase& db, QObject* parent) : QAbstractListModel(parent), db_(db) {}

int EntryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : db_.entryCount();
}

QVariant EntryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    // A row the views were told of is an entry: the rows change only with the entries.
    Q_ASSERT(checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid));
    const IconEntry& entry = db_.entry(index.row() + 1);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return CalcCharset::toText(entry.name);
    case Qt::ToolTipRole: {
        QStringList lines{CalcCharset::toText(entry.name), CalcCharset::toText(entry.comment)};
        // Drops an empty name or comment so the tooltip has no blank line; with both empty the
        // joined text is empty.
        lines.removeAll(QString());
        return plaintext::toolTip(lines.join(QLatin1Char('\n')));
    }
    case FilterTextsRole:
        return QStringList{CalcCharset::toText(entry.name), CalcCharset::toText(entry.comment)};
    case Qt::AccessibleTextRole:
        // An unnamed entry is announced by its number: row 4 gives number 5.
        return entry.name.empty() ? tr("Icon %1").arg(index.row() + 1)
                                  : CalcCharset::toText(entry.name);
    default:
        return {};
    }
}

void EntryModel::entriesChanged(int first, int last) {
    // An empty range, first past last as when the database is empty, tells nothing.
    if (first <= last) {
        emit dataChanged(index(first - 1), index(last - 1));
    }
}

void EntryModel::appendEntries(const std::vector<IconEntry>& entries) {
    if (entries.empty()) {
        return;
    }
    // The new rows start at the old count: 10 entries plus 3 added make rows 10 to 12.
    const int first = db_.entryCount();
    beginInsertRows({}, first, first + static_cast<int>(entries.size()) - 1);
    const bool appended = db_.appendEntries(entries).has_value();
    Q_ASSERT(appended);
    (void)appended;
    endInsertRows();
}

void EntryModel::removeEntriesFrom(int first) {
    const int last = db_.entryCount();
    if (first > last) {
        return;
    }
    beginRemoveRows({}, first - 1, last - 1);
    // Deleting from the last entry back keeps every remaining number valid while the loop runs.
    for (int k = last; k >= first; --k) {
        db_.deleteEntry(k);
    }
    endRemoveRows();
}

void EntryModel::insertEntry(int k, IconEntry entry) {
    beginInsertRows({}, k - 1, k - 1);
    const bool inserted = db_.insertEntry(k, std::move(entry));
    Q_ASSERT(inserted);
    (void)inserted;
    endInsertRows();
}

void EntryModel::removeEntry(int k) {
    beginRemoveRows({}, k - 1, k - 1);
    db_.deleteEntry(k);
    endRemoveRows();
}

void EntryModel::replaceEntry(int k, IconEntry entry) {
    db_.replaceEntry(k, std::move(entry));
    entriesChanged(k, k);
}

void EntryModel::modifyEntry(int k, std::string name, std::string comment, std::string iconFile) {
    db_.modifyEntry(k, std::move(name), std::move(comment), std::move(iconFile));
    entriesChanged(k, k);
}

void EntryModel::moveEntry(int from, int to) {
    if (from == to) {
        return;
    }
    // Qt counts the destination before the move: past the row that leaves when it goes down.
    beginMoveRows({}, from - 1, from - 1, {}, from < to ? to : to - 1);
    db_.moveEntry(from, to);
    endMoveRows();
}

std::vector<int> EntryModel::sortByName() {
    // The row count stays, so all rows are told as changed data, not as moved rows.
    std::vector<int> order = db_.sortByName();
    entriesChanged(1, db_.entryCount());
    return order;
}

void EntryModel::undoSort(const std::vector<int>& order) {
    db_.undoSort(order);
    entriesChanged(1, db_.entryCount());
}

void EntryModel::replaceAll(std::vector<IconEntry> entries) {
    beginResetModel();
    db_.reset();
    const bool appended = db_.appendEntries(entries).has_value();
    Q_ASSERT(appended);
    (void)appended;
    endResetModel();
}

std::vector<std::pair<int, int>> EntryModel::runsOf(const std::vector<int>& numbers) {
    std::vector<std::pair<int, int>> runs;
    for (const int k : numbers) {
        // Ascending numbers join a run when one past its last: 2, 3, 4, 7, 9, 10 give (2, 4), (7,
        // 7), (9, 10).
        if (!runs.empty() && runs.back().second + 1 == k) {
            runs.back().second = k;
        } else {
            runs.emplace_back(k, k);
        }
    }
    return runs;
}

void EntryModel::removeEntries(const std::vector<int>& numbers) {
    const std::vector<std::pair<int, int>> runs = runsOf(numbers);
    // Past kMostRuns runs, all numbers go to the database in one call under one reset.
    if (runs.size() > static_cast<std::size_t>(kMostRuns)) {
        beginResetModel();
        db_.deleteEntries(numbers);
        endResetModel();
        return;
    }
    // From the last run back: the runs before keep their numbers.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        beginRemoveRows({}, run->first - 1, run->second - 1);
        // E.g. numbers 2, 3 and 7 delete entry 7 first, then entries 2 to 3.
        db_.deleteEntries(run->first, run->second);
        endRemoveRows();
    }
}

void EntryModel::insertEntries(std::vector<std::pair<int, IconEntry>> placed) {
    std::vector<int> numbers(placed.size());
    std::transform(placed.begin(), placed.end(), numbers.begin(),
                   [](const auto& p) { return p.first; });
    const std::vector<std::pair<int, int>> runs = runsOf(numbers);
    if (runs.size() > static_cast<std::size_t>(kMostRuns)) {
        beginResetModel();
        const bool inserted = db_.insertEntries(std::move(placed));
        Q_ASSERT(inserted);
        (void)inserted;
        endResetModel();
        return;
    }
    // From the first run on: each run's numbers are those after the runs before it are in.
    std::size_t next = 0;
    for (const auto& [first, last] : runs) {
        std::vector<IconEntry> run;
        run.reserve(static_cast<std::size_t>(last - first + 1));
        for (int k = first; k <= last; ++k) {
            // next walks placed in order, because the runs cover its numbers in the same ascending
            // order: numbers 2, 3, 7 insert run (2, 3) at 2, then entry 7 lands once those are in.
            run.push_back(std::move(placed[next++].second));
        }
        beginInsertRows({}, first - 1, last - 1);
        const bool inserted = db_.insertEntries(first, std::move(run));
        Q_ASSERT(inserted);
        (void)inserted;
        endInsertRows();
    }
}

void EntryModel::permute(const std::vector<int>& source) {
    Q_ASSERT(source.size() == static_cast<std::size_t>(db_.entryCount()));
    // The moves that make the order, found on numbers first: each brings the longest run of
    // entries wanted next up to its place. Few runs make few moves.
    struct Move {
        int first, count, to; // rows from 0
    };
    std::vector<Move> moves;
    std::vector<int> at(source.size());    // at[row] = the entry (its row before) there now
    std::vector<int> where(source.size()); // where[entry] = its row now
    std::iota(at.begin(), at.end(), 0);
    std::iota(where.begin(), where.end(), 0);
    const int n = static_cast<int>(source.size());
    bool tooMany = false;
    // With source a permutation, rows before i already hold their wanted entries, so the entry
    // wanted at i sits at a row p at or after i.
    for (int i = 0; i < n && !tooMany; ++i) {
        const int p = where[static_cast<std::size_t>(source[static_cast<std::size_t>(i)])];
        if (p == i) {
            continue;
        }
        int count = 1;
        // Grows the run while the entries after p are the ones wanted after i: source {1, 2, 0}
        // finds rows 1 and 2 wanted first, giving one move of two rows to row 0.
        while (i + count < n && p + count < n &&
               at[static_cast<std::size_t>(p + count)] ==
                   source[static_cast<std::size_t>(i + count)]) {
            ++count;
        }
        moves.push_back({p, count, i});
        // The search stops once past kMostRuns moves; the layout change below then takes over.
        tooMany = moves.size() > static_cast<std::size_t>(kMostRuns);
        // Mirrors the move in the bookkeeping: rows p to p+count-1 go to i and rows i to p-1 shift
        // down, so where is refreshed over that whole span.
        std::rotate(at.begin() + i, at.begin() + p, at.begin() + p + count);
        for (int r = i; r < p + count; ++r) {
            where[static_cast<std::size_t>(at[static_cast<std::size_t>(r)])] = r;
        }
    }
    if (tooMany) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QModelIndexList before = persistentIndexList();
        // rowAfter[old row] = new row, the inverse of source, so each persistent index can follow
        // its entry.
        std::vector<int> rowAfter(source.size());
        for (int i = 0; i < n; ++i) {
            rowAfter[static_cast<std::size_t>(source[static_cast<std::size_t>(i)])] = i;
        }
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& index : before) {
            after << index.sibling(rowAfter[static_cast<std::size_t>(index.row())], 0);
        }
        // The database is reordered between the two layout signals, and the persistent indexes are
        // moved before layoutChanged.
        db_.reorder(source);
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        return;
    }
    for (const Move& m : moves) {
        // Each move goes up, from p to a row i above it, so Qt's destination needs no adjustment
        // for leaving rows; the database takes one-based numbers.
        beginMoveRows({}, m.first, m.first + m.count - 1, {}, m.to);
        db_.moveEntries(m.first + 1, m.count, m.to + 1);
        endMoveRows();
    }
}

void EntryModel::reorder(const std::vector<int>& source) {
    db_.reorder(source);
    entriesChanged(1, db_.entryCount());
}
