#pragma once

#include <QAbstractListModel>

// The entries' numbers, for the explorer's index list: as many rows as the entries' model has,
// row r showing r + 1. A number never changes; the list only grows or shrinks at its end. So
// entries inserted or removed anywhere add or remove numbers at the end, and entries moved or
// changed change no number.
class EntryNumberModel : public QAbstractListModel {
    Q_OBJECT
public:
    EntryNumberModel(QAbstractItemModel* entries, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    int rows_;
};
