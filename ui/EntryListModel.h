#pragma once

#include <QAbstractListModel>

class IconDatabase;

// The rows of one explorer list, read from the database as they are shown rather than copied:
// a list of 32,767 entries is refilled, shortened or grown with one model update.
// The database changes first; the page then tells the model what changed.
class EntryListModel : public QAbstractListModel {
public:
    enum class Column { Numbers, Names };

    EntryListModel(const IconDatabase& db, Column column, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Every row anew.
    void reset();
    // Rows for the entries from number first to the last one.
    void appendFrom(int first);
    // Entry k is gone; the rows after it move up.
    void removeEntry(int k);
    // Entry k shows new text.
    void entryChanged(int k);
    // Entries first to last show new text (an entry moved among them).
    void entriesChanged(int first, int last);

private:
    const IconDatabase& db_;
    Column column_;
    int rows_ = 0; // what the views were last told
};
