/*
 * Turns the page's reports of database changes into Qt row notices measured against rows_, the
 * count last told, and falls back to a full reset whenever a report does not fit that count.
 */
#include "DatabaseRowsModel.h"

#include "IconDatabase.h"

DatabaseRowsModel::DatabaseRowsModel(const IconDatabase& db, QObject* parent)
    : QAbstractListModel(parent), db_(db), rows_(db.entryCount()) {}

int DatabaseRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

void DatabaseRowsModel::reset() {
    beginResetModel();
    forgetRows();
    rows_ = db_.entryCount();
    endResetModel();
}

void DatabaseRowsModel::refreshRows() {
    // Zero rows give no range to repaint, and a changed count cannot pass as a mere data change.
    if (rows_ == 0 || rows_ != db_.entryCount()) {
        reset();
        return;
    }
    forgetRows();
    emit dataChanged(index(0), index(rows_ - 1));
}

void DatabaseRowsModel::appendFrom(int first) {
    const int last = db_.entryCount();
    // Only growth starting just past the told rows is an insert: with rows_ at 5, first must be 6.
    if (first > last || first != rows_ + 1) {
        reset();
        return;
    }
    beginInsertRows({}, first - 1, last - 1);
    rows_ = last;
    endInsertRows();
}

void DatabaseRowsModel::removeEntry(int k) {
    // The database must already be exactly one entry shorter than the rows told.
    if (k < 1 || k > rows_ || rows_ != db_.entryCount() + 1) {
        reset();
        return;
    }
    beginRemoveRows({}, k - 1, k - 1);
    forgetRows();
    rows_ = db_.entryCount();
    endRemoveRows();
    rowsMovedUp(k);
}
