#pragma once

#include <QAbstractListModel>

class IconDatabase;

// One row per entry of the database, read from it as rows are shown rather than copied: 32,767
// entries are refilled, shortened or grown with one model update. The database changes first;
// the page then tells the model what changed. The explorer's lists and its grid are made on it.
class DatabaseRowsModel : public QAbstractListModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override;

    // Every row anew.
    void reset();
    // Every row shows the entry now at its place, the entries as many as the rows (after a sort):
    // the views keep their layout and only repaint. Otherwise a reset.
    void refreshRows();
    // Rows for the entries from number first to the last one.
    void appendFrom(int first);
    // Entry k is gone; the rows after it move up.
    void removeEntry(int k);

protected:
    DatabaseRowsModel(const IconDatabase& db, QObject* parent);

    // What a model keeps by row no longer fits its rows: they were reset or moved up.
    virtual void forgetRows() {}
    // The rows from k on are the entries that came after the one removed.
    virtual void rowsMovedUp(int k) { (void)k; }

    const IconDatabase& db_;
    int rows_ = 0; // what the views were last told
};
