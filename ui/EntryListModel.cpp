/*
 * Serves one explorer list, numbers or names, straight from the database without copying it. rows_
 * is the count the views were last told. Each update method checks that the database's change
 * matches what it expects against rows_. If the two disagree, it falls back to a full reset.
 */
#include "EntryListModel.h"

#include "CalcCharset.h"
#include "IconDatabase.h"

EntryListModel::EntryListModel(const IconDatabase& db, Column column, QObject* parent)
    : QAbstractListModel(parent), db_(db), column_(column), rows_(db.entryCount()) {}

int EntryListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent has no rows.
    return parent.isValid() ? 0 : rows_;
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const {
    // Rows count from 0 and entries from 1, so row 0 shows entry 1.
    const int k = index.row() + 1;
    // Between the database's change and the model's update a view may still ask for an old row.
    if (!index.isValid() || k > db_.entryCount() ||
        (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    if (column_ == Column::Numbers) {
        return QString::number(k);
    }
    return CalcCharset::toText(db_.entry(k).name);
}

void EntryListModel::reset() {
    beginResetModel();
    rows_ = db_.entryCount();
    endResetModel();
}

void EntryListModel::appendFrom(int first) {
    const int last = db_.entryCount();
    // With rows_ at 5 and 8 entries, first 6 inserts rows 5 to 7. Any other first resets the
    // model.
    if (first > last || first != rows_ + 1) {
        reset();
        return;
    }
    beginInsertRows({}, first - 1, last - 1);
    rows_ = last;
    endInsertRows();
}

void EntryListModel::removeEntry(int k) {
    // The database must already be one entry shorter than rows_; otherwise the model resets.
    if (k < 1 || k > rows_ || rows_ != db_.entryCount() + 1) {
        reset();
        return;
    }
    beginRemoveRows({}, k - 1, k - 1);
    rows_ = db_.entryCount();
    endRemoveRows();
    if (column_ == Column::Numbers && k <= rows_) {
        emit dataChanged(index(k - 1), index(rows_ - 1)); // the numbers behind it count down
    }
}

void EntryListModel::entryChanged(int k) {
    entriesChanged(k, k);
}

void EntryListModel::entriesChanged(int first, int last) {
    // A range that is empty or runs past rows_ is ignored.
    if (first >= 1 && first <= last && last <= rows_) {
        emit dataChanged(index(first - 1), index(last - 1));
    }
}
