/*
 * Passes the entries' model through row for row and adds a picture as each row's decoration, drawn
 * from the entry's file on first request and kept in a cache keyed by row. The model's own signals
 * clear cached rows before their entries change, shift or vanish, so a row never shows another
 * entry's picture. Dragging encodes the chosen rows as comma-separated numbers. A drop decodes
 * them and checks them against rowCount(), then emits a request with entry numbers counted from 1;
 * the rows themselves are never moved here.
 */
#include "IconGridModel.h"

#include "IconDatabase.h"
#include "IconMagnifier.h"
#include "PictureDrawer.h"
#include "QImageIconCanvas.h"
#include "QtStrings.h"

#include <QMimeData>

#include <algorithm>

namespace {

// A 22 x 22 picture on screen takes under 2 KB: a few thousand cover many screens of the grid.
constexpr int kPicturesKept = 4096;

} // namespace

IconGridModel::IconGridModel(QAbstractItemModel* entries, const IconDatabase& db,
                             const PictureDrawer& drawer, QObject* parent)
    : QIdentityProxyModel(parent), db_(db), drawer_(drawer), pictures_(kPicturesKept) {
    setSourceModel(entries);
    // The pictures are kept by row: a row that shows another entry drops its picture.
    connect(this, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                forgetPictures(topLeft.row(), bottomRight.row());
            });
    for (auto rowsChanged :
         {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsAboutToBeRemoved}) {
        // An insert or removal at first shifts every later row, so every row from there to the end
        // is cleared.
        connect(this, rowsChanged, this, [this](const QModelIndex&, int first, int) {
            forgetPictures(first, rowCount() - 1);
        });
    }
    connect(this, &QAbstractItemModel::rowsAboutToBeMoved, this,
            [this](const QModelIndex&, int first, int last, const QModelIndex&, int row) {
                // A move shifts only rows between the moved block and its destination.
                forgetPictures(std::min(first, row), std::max(last, row));
            });
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { forgetPictures(0, rowCount() - 1); });
}

QVariant IconGridModel::data(const QModelIndex& index, int role) const {
    if (index.isValid() && role == Qt::DecorationRole) {
        // Entries are numbered from 1, rows from 0; picture() turns k back into the cache key k -
        // 1.
        return picture(index.row() + 1);
    }
    return QIdentityProxyModel::data(index, role);
}

QImage IconGridModel::picture(int k) const {
    if (const QImage* kept = pictures_.object(k - 1)) {
        return *kept;
    }
    // A picture that cannot be read shows as an empty screen; picking it says why.
    QImageIconCanvas canvas;
    (void)canvas.drawPictureFile(toStdString(drawer_.picturePath(db_.entry(k).iconFile)));
    auto* shown = new QImage(IconMagnifier::onScreen(canvas.image()));
    pictures_.insert(k - 1, shown);
    return *shown;
}

Qt::ItemFlags IconGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        // The area outside the items accepts drops, for a drop after the last icon.
        return Qt::ItemIsDropEnabled;
    }
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled |
           Qt::ItemIsDropEnabled | Qt::ItemNeverHasChildren;
}

Qt::DropActions IconGridModel::supportedDragActions() const {
    return Qt::MoveAction;
}

Qt::DropActions IconGridModel::supportedDropActions() const {
    return Qt::MoveAction;
}

QStringList IconGridModel::mimeTypes() const {
    return {QString::fromLatin1(kMimeType)};
}

QMimeData* IconGridModel::mimeData(const QModelIndexList& indexes) const {
    QStringList rows;
    for (const QModelIndex& index : indexes) {
        if (!index.isValid()) {
            // A single invalid index cancels the whole drag.
            return nullptr;
        }
        rows << QString::number(index.row());
    }
    if (rows.isEmpty()) {
        return nullptr;
    }
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kMimeType), rows.join(QLatin1Char(',')).toLatin1());
    return mime;
}

bool IconGridModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                 const QModelIndex& parent) {
    if (data == nullptr || action != Qt::MoveAction ||
        !data->hasFormat(QString::fromLatin1(kMimeType))) {
        return false;
    }
    std::vector<int> sources;
    for (const QByteArray& text : data->data(QString::fromLatin1(kMimeType)).split(',')) {
        bool read = false;
        const int source = text.toInt(&read);
        // One unreadable or out-of-range number rejects the whole drop.
        if (!read || source < 0 || source >= rowCount()) {
            return false;
        }
        sources.push_back(source);
    }
    std::sort(sources.begin(), sources.end());
    // Sorted and without duplicates, as the ascending list moveManyRequested promises.
    sources.erase(std::unique(sources.begin(), sources.end()), sources.end());
    int before = parent.isValid() ? parent.row() : row;
    // A drop past the end or with no row lands after the last row.
    if (before < 0 || before > rowCount()) {
        before = rowCount();
    }
    if (sources.size() > 1) {
        std::vector<int> entries(sources.size());
        std::transform(sources.begin(), sources.end(), entries.begin(),
                       [](int r) { return r + 1; });
        // Example: rows 2 and 5 dropped before row 0 emit entries {3, 6} and before 1.
        emit moveManyRequested(entries, before + 1);
        return true;
    }
    const int source = sources.front();
    // Dropped before itself or before the next one, it stays where it is.
    if (before != source && before != source + 1) {
        // Removing the source shifts later rows down by one. Example: row 2 dropped before row 5
        // ends at row 4, so moveRequested(3, 5) is emitted; dropped before row 0, it emits (3, 1).
        const int target = before > source ? before - 1 : before;
        emit moveRequested(source + 1, target + 1);
    }
    return true;
}

void IconGridModel::forgetPictures(int firstRow, int lastRow) {
    // Dropping all is cheaper than walking many rows of which few are kept.
    if (lastRow - firstRow >= kPicturesKept) {
        pictures_.clear();
        return;
    }
    for (int row = firstRow; row <= lastRow; ++row) {
        pictures_.remove(row);
    }
}
