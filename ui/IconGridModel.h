#pragma once

#include <QAbstractListModel>
#include <QCache>
#include <QImage>

class IconDatabase;
class PictureDrawer;

// The icons of the explorer's grid, one row per entry, read from the database as they are shown:
// a picture is read from its file the first time its row is painted and kept until the entries
// change, so 32,767 entries cost no more than the few on screen. As with EntryListModel, the
// database changes first and the page then tells the model what changed.
//
// An icon dragged to another place is not moved here: the model asks for the move
// (moveRequested) and the window makes it, as it makes every change of the entries.
class IconGridModel : public QAbstractListModel {
    Q_OBJECT
public:
    // What a dragged icon carries: its row, meaningful only to the view it came from.
    static constexpr const char* kMimeType = "application/x-ksicons-icon-row";

    IconGridModel(const IconDatabase& db, const PictureDrawer& drawer, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    // The name (display), the 22 x 22 picture in the calculator's colours (decoration), the name
    // and comment (tooltip), and the name or, for an icon without one, its number (accessible
    // text).
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // A dragged icon dropped before row (rowCount() for after the last; onto an item: before it)
    // asks for its move; nothing is asked when it would stay where it is.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    // Every row anew.
    void reset();
    // Rows for the entries from number first to the last one.
    void appendFrom(int first);
    // Entry k is gone; the rows after it move up.
    void removeEntry(int k);
    // Entry k shows a new name, comment or picture.
    void entryChanged(int k);
    // The entry that was entry from is entry to now.
    void entryMoved(int from, int to);

signals:
    // The user dragged entry from to the place of entry to (numbers from 1).
    void moveRequested(int from, int to);

private:
    QImage picture(int k) const;

    const IconDatabase& db_;
    const PictureDrawer& drawer_;
    int rows_ = 0; // what the views were last told
    // By row: the pictures of a few screens of icons, read again once they have scrolled far away.
    mutable QCache<int, QImage> pictures_;
};
