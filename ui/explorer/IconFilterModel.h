#pragma once

#include <QSortFilterProxyModel>

class IconDatabase;

// The explorer's icons whose name or comment contains a text, in their order: for the grid and
// for the index and name lists alike. Rows of the source are entries (row 0 is entry 1), read
// from the database as the filter asks.
class IconFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    IconFilterModel(const IconDatabase& db, QObject* parent);

    // Case-insensitive; an empty text lets every icon through.
    void setText(const QString& text);
    const QString& text() const { return text_; }
    // Asks every row again: after a change of the entries that the source does not tell as a
    // change of its own rows (the index list's numbers never change).
    void refilter() { invalidateRowsFilter(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const IconDatabase& db_;
    QString text_;
};
