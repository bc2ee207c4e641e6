#include "EntryNumberModel.h"

EntryNumberModel::EntryNumberModel(QAbstractItemModel* entries, QObject* parent)
    : QAbstractListModel(parent), rows_(entries->rowCount()) {
    connect(entries, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) {
                beginInsertRows({}, rows_, rows_ + last - first);
            });
    connect(entries, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                rows_ += last - first + 1;
                endInsertRows();
            });
    connect(entries, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                beginRemoveRows({}, rows_ - (last - first + 1), rows_ - 1);
            });
    connect(entries, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                rows_ -= last - first + 1;
                endRemoveRows();
            });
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
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return QString::number(index.row() + 1);
}
