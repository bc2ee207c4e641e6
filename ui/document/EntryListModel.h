#pragma once

#include "DatabaseRowsModel.h"

// The rows of one explorer list: the entries' numbers or their names.
class EntryListModel : public DatabaseRowsModel {
public:
    enum class Column { Numbers, Names };

    EntryListModel(const IconDatabase& db, Column column, QObject* parent);

    QVariant data(const QModelIndex& index, int role) const override;

    // Entry k shows new text.
    void entryChanged(int k);
    // Entries first to last show new text (an entry moved among them).
    void entriesChanged(int first, int last);

private:
    void rowsMovedUp(int k) override;

    Column column_;
};
