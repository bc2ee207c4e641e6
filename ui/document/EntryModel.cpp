#include "EntryModel.h"

#include "CalcCharset.h"
#include "IconDatabase.h"
#include "PlainText.h"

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
        lines.removeAll(QString());
        return plaintext::toolTip(lines.join(QLatin1Char('\n')));
    }
    case FilterTextsRole:
        return QStringList{CalcCharset::toText(entry.name), CalcCharset::toText(entry.comment)};
    case Qt::AccessibleTextRole:
        return entry.name.empty() ? tr("Icon %1").arg(index.row() + 1)
                                  : CalcCharset::toText(entry.name);
    default:
        return {};
    }
}

void EntryModel::entriesChanged(int first, int last) {
    if (first <= last) {
        emit dataChanged(index(first - 1), index(last - 1));
    }
}

void EntryModel::appendEntries(const std::vector<IconEntry>& entries) {
    if (entries.empty()) {
        return;
    }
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
