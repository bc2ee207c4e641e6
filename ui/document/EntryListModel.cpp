#include "EntryListModel.h"

#include "CalcCharset.h"
#include "IconDatabase.h"

EntryListModel::EntryListModel(const IconDatabase& db, Column column, QObject* parent)
    : DatabaseRowsModel(db, parent), column_(column) {}

QVariant EntryListModel::data(const QModelIndex& index, int role) const {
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

void EntryListModel::rowsMovedUp(int k) {
    if (column_ == Column::Numbers && k <= rows_) {
        emit dataChanged(index(k - 1), index(rows_ - 1)); // the numbers behind it count down
    }
}

void EntryListModel::entryChanged(int k) {
    entriesChanged(k, k);
}

void EntryListModel::entriesChanged(int first, int last) {
    if (first >= 1 && first <= last && last <= rows_) {
        emit dataChanged(index(first - 1), index(last - 1));
    }
}
