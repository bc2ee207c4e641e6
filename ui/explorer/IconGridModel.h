#pragma once

#include "DatabaseRowsModel.h"

#include <QCache>
#include <QImage>

class PictureDrawer;

// The icons of the explorer's grid, one row per entry, read from the database as they are shown:
// a picture is read from its file the first time its row is painted and kept until the entries
// change, so 32,767 entries cost no more than the few on screen.
//
// An icon dragged to another place is not moved here: the model asks for the move
// (moveRequested) and the window makes it, as it makes every change of the entries.
class IconGridModel : public DatabaseRowsModel {
    Q_OBJECT
public:
    // What a dragged icon carries: its row, meaningful only to the view it came from.
    static constexpr const char* kMimeType = "application/x-ksicons-icon-row";

    IconGridModel(const IconDatabase& db, const PictureDrawer& drawer, QObject* parent);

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

    // Entry k shows a new name, comment or picture.
    void entryChanged(int k);
    // The entry that was entry from is entry to now.
    void entryMoved(int from, int to);

signals:
    // The user dragged entry from to the place of entry to (numbers from 1).
    void moveRequested(int from, int to);

private:
    QImage picture(int k) const;
    void forgetRows() override;

    const PictureDrawer& drawer_;
    // By row: the pictures of a few screens of icons, read again once they have scrolled far away.
    mutable QCache<int, QImage> pictures_;
};
