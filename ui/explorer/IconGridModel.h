#pragma once

#include <QCache>
#include <QIdentityProxyModel>
#include <QImage>

#include <vector>

class IconDatabase;
class PictureDrawer;

// The icons of the explorer's grid over the entries' model: each row adds its picture, read from
// its file the first time the row is painted and kept until that entry changes, so 32,767
// entries cost no more than the few on screen.
//
// An icon dragged to another place is not moved here: the model asks for the move
// (moveRequested) and the window pushes it as a command, as every change of the entries is.
class IconGridModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    // What dragged icons carry: their rows, meaningful only to the view they came from.
    static constexpr const char* kMimeType = "application/x-ksicons-icon-row";

    // entries is the model of db's entries.
    IconGridModel(QAbstractItemModel* entries, const IconDatabase& db, const PictureDrawer& drawer,
                  QObject* parent);

    // The entries' roles, and the 22 x 22 picture in the calculator's colours (decoration).
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // A dragged icon dropped before row (rowCount() for after the last; onto an item: before it)
    // asks for its move; nothing is asked when it would stay where it is. Several dragged
    // together ask to close up there (moveManyRequested).
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

signals:
    // The user dragged entry from to the place of entry to (numbers from 1).
    void moveRequested(int from, int to);
    // The user dragged these entries (ascending) together before entry before (the count + 1
    // for after the last).
    void moveManyRequested(const std::vector<int>& entries, int before);

private:
    QImage picture(int k) const;
    void forgetPictures(int firstRow, int lastRow);

    const IconDatabase& db_;
    const PictureDrawer& drawer_;
    // By row: the pictures of a few screens of icons, read again once they have scrolled far away.
    mutable QCache<int, QImage> pictures_;
};
