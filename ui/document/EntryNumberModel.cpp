/*
 * Mirrors only the row count of the entries' model, listening to its signals. It adds and removes
 * rows only at its own end, and turns each shift, move, layout change or data change there into
 * data changes of the rows now standing for another entry. rows_ tracks the count so the begin
 * notices can be built before the source changes.
 */
#include "EntryNumberModel.h"

#include "EntryModel.h"

#include <algorithm>

EntryNumberModel::EntryNumberModel(QAbstractItemModel* entries, QObject* parent)
    : QAbstractListModel(parent), entries_(entries), rows_(entries->rowCount()) {
    // Rows that now stand for another entry change only in their filter texts, so only
    // FilterTextsRole is told.
    const QList<int> filterTexts{EntryModel::FilterTextsRole};
    connect(entries, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) {
                // New rows always go at the end, whatever first was: 5 rows plus 2 inserted make
                // rows 5 and 6.
                beginInsertRows({}, rows_, rows_ + last - first);
            });
    connect(entries, &QAbstractItemModel::rowsInserted, this,
            [this, filterTexts](const QModelIndex&, int first, int last) {
                const int before = rows_;
                rows_ += last - first + 1;
                endInsertRows();
                // With 5 rows and 2 inserted at row 1, rows 1 to 4 now read other entries; rows 5
                // and 6 are new and need no notice.
                entriesChanged(first, before - 1, filterTexts); // the rows after moved down
            });
    connect(entries, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                beginRemoveRows({}, rows_ - (last - first + 1), rows_ - 1);
            });
    connect(entries, &QAbstractItemModel::rowsRemoved, this,
            [this, filterTexts](const QModelIndex&, int first, int last) {
                rows_ -= last - first + 1;
                endRemoveRows();
                // Rows always leave from the end: with 5 rows and rows 1 to 2 removed, 3 rows
                // stay, and rows 1 to 2 now read other entries.
                entriesChanged(first, rows_ - 1, filterTexts); // the rows after moved up
            });
    connect(entries, &QAbstractItemModel::rowsMoved, this,
            [this, filterTexts](const QModelIndex&, int first, int last, const QModelIndex&,
                                int destination) {
                // Qt counts the destination before the move: past the moved rows going down.
                entriesChanged(std::min(first, destination), std::max(last, destination - 1),
                               filterTexts);
            });
    connect(entries, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles) {
                // Rows match one for one, and the source's roles are passed on unchanged.
                entriesChanged(topLeft.row(), bottomRight.row(), roles);
            });
    connect(entries, &QAbstractItemModel::layoutChanged, this,
            [this, filterTexts] { entriesChanged(0, rows_ - 1, filterTexts); });
    connect(entries, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(entries, &QAbstractItemModel::modelReset, this, [this, entries] {
        rows_ = entries->rowCount();
        endResetModel();
    });
}

int EntryNumberModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant EntryNumberModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return QString::number(index.row() + 1);
    case EntryModel::FilterTextsRole:
        // Read through the entries' model at the same row, so the filter sees the entry now there.
        return entries_->index(index.row(), 0).data(role);
    default:
        return {};
    }
}

void EntryNumberModel::entriesChanged(int first, int last, const QList<int>& roles) {
    // An empty range tells nothing, as after an insert at the end, where first equals the old
    // count.
    if (first <= last) {
        emit dataChanged(index(first), index(last), roles);
    }
}
