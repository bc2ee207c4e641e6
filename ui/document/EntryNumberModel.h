#pragma once

#include <QAbstractListModel>

// The entries' numbers, for the explorer's index list: as many rows as the entries' model has,
// row r showing r + 1. A number never changes; the list only grows or shrinks at its end. So
// entries inserted or removed anywhere add or remove numbers at the end, and entries moved or
// changed change no number.
//
// Row r also gives the texts of entry r + 1 that a filter looks in (EntryModel::FilterTextsRole),
// read from the entries' model: a filter over the numbers reads this model only. Those texts do
// change, so every change of an entry, and every row that stands for another entry after an
// insert, a removal or a move, is told as a change of this model's data.
class EntryNumberModel : public QAbstractListModel {
    Q_OBJECT
public:
    EntryNumberModel(QAbstractItemModel* entries, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    // The number (display, edit) and the entry's texts for a filter (EntryModel::FilterTextsRole).
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // Rows first to last now stand for other entries, or their entries changed.
    void entriesChanged(int first, int last, const QList<int>& roles);

    QAbstractItemModel* entries_;
    int rows_;
};
