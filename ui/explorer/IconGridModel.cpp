#include "IconGridModel.h"

#include "CalcCharset.h"
#include "IconDatabase.h"
#include "IconMagnifier.h"
#include "PictureDrawer.h"
#include "QImageIconCanvas.h"
#include "QtStrings.h"

#include <QMimeData>

namespace {

// A 22 x 22 picture on screen takes under 2 KB: a few thousand cover many screens of the grid.
constexpr int kPicturesKept = 4096;

} // namespace

IconGridModel::IconGridModel(const IconDatabase& db, const PictureDrawer& drawer, QObject* parent)
    : DatabaseRowsModel(db, parent), drawer_(drawer), pictures_(kPicturesKept) {}

QVariant IconGridModel::data(const QModelIndex& index, int role) const {
    const int k = index.row() + 1;
    // Between the database's change and the model's update a view may still ask for an old row.
    if (!index.isValid() || k > db_.entryCount()) {
        return {};
    }
    const IconEntry& entry = db_.entry(k);
    switch (role) {
    case Qt::DisplayRole:
        return CalcCharset::toText(entry.name);
    case Qt::DecorationRole:
        return picture(k);
    case Qt::ToolTipRole: {
        QStringList lines{CalcCharset::toText(entry.name), CalcCharset::toText(entry.comment)};
        lines.removeAll(QString());
        return lines.join(QLatin1Char('\n'));
    }
    case Qt::AccessibleTextRole:
        return entry.name.empty() ? tr("Icon %1").arg(k) : CalcCharset::toText(entry.name);
    default:
        return {};
    }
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
    if (indexes.size() != 1 || !indexes.front().isValid()) {
        return nullptr;
    }
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kMimeType), QByteArray::number(indexes.front().row()));
    return mime;
}

bool IconGridModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                 const QModelIndex& parent) {
    if (data == nullptr || action != Qt::MoveAction ||
        !data->hasFormat(QString::fromLatin1(kMimeType))) {
        return false;
    }
    bool read = false;
    const int source = data->data(QString::fromLatin1(kMimeType)).toInt(&read);
    if (!read || source < 0 || source >= rows_) {
        return false;
    }
    int before = parent.isValid() ? parent.row() : row;
    if (before < 0 || before > rows_) {
        before = rows_;
    }
    // Dropped before itself or before the next one, it stays where it is.
    if (before != source && before != source + 1) {
        const int target = before > source ? before - 1 : before;
        emit moveRequested(source + 1, target + 1);
    }
    return true;
}

void IconGridModel::forgetRows() {
    pictures_.clear(); // kept by row
}

void IconGridModel::entryChanged(int k) {
    if (k >= 1 && k <= rows_) {
        pictures_.remove(k - 1);
        const QModelIndex i = index(k - 1);
        emit dataChanged(i, i);
    }
}

void IconGridModel::entryMoved(int from, int to) {
    if (from < 1 || to < 1 || from > rows_ || to > rows_ || rows_ != db_.entryCount()) {
        reset();
        return;
    }
    if (from == to) {
        return;
    }
    // Qt counts the destination before the move: past the row that leaves when it goes down.
    beginMoveRows({}, from - 1, from - 1, {}, from < to ? to : to - 1);
    forgetRows();
    endMoveRows();
}
