#include "IconGridView.h"

#include "IconGridDelegate.h"
#include "IconGridModel.h"

#include <QAccessible>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

IconGridView::IconGridView(QWidget* parent) : QListView(parent) {
    setItemDelegate(new IconGridDelegate(this));
    // List mode flowing left to right lays out 32,767 cells of one size in one quick pass, where
    // icon mode keeps a position of its own for every item.
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setLayoutMode(QListView::SinglePass);
    setSpacing(0);
    // Ctrl and Shift with clicks and arrows pick several icons; Ctrl+A all of them.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(false); // the bar below shows the place instead
    fitCells();
}

void IconGridView::fitCells() {
    const QSize least = IconGridDelegate::cellSize(fontMetrics());
    // As if the scroll bar showed, so that its coming and going does not lay the cells out anew.
    const int room = std::max(least.width(),
                              width() - 2 * frameWidth() -
                                  style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    const int columns = std::max(1, room / least.width());
    const QSize cell(room / columns, least.height());
    if (gridSize() != cell) {
        setGridSize(cell);
    }
    verticalScrollBar()->setSingleStep(cell.height() / 3);
}

void IconGridView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                               const QList<int>& roles) {
    if (topLeft == bottomRight) {
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles); // repaints that cell
        return;
    }
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent changed(this,
                                                 QAccessibleTableModelChangeEvent::DataChanged);
        changed.setFirstRow(topLeft.row());
        changed.setFirstColumn(topLeft.column());
        changed.setLastRow(bottomRight.row());
        changed.setLastColumn(bottomRight.column());
        QAccessible::updateAccessibility(&changed);
    }
}

void IconGridView::resizeEvent(QResizeEvent* event) {
    fitCells();
    QListView::resizeEvent(event);
}

void IconGridView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fitCells();
    }
    QListView::changeEvent(event);
}

int IconGridView::dropRowAt(const QPoint& pos) const {
    const int rows = model() != nullptr ? model()->rowCount() : 0;
    const QSize cell = gridSize();
    if (rows == 0 || !cell.isValid()) {
        return 0;
    }
    // Right of the last cell of a line counts as its right half.
    const int columns = std::max(1, viewport()->width() / cell.width());
    const QPoint inside(std::min(pos.x(), columns * cell.width() - 1), pos.y());
    const QModelIndex at = indexAt(inside);
    if (!at.isValid()) {
        return pos.y() < 0 ? 0 : rows;
    }
    const QRect rect = visualRect(at);
    return inside.x() < rect.center().x() ? at.row() : at.row() + 1;
}

bool IconGridView::isOwnDrag(const QDropEvent* event) const {
    return event->source() == this && event->mimeData() != nullptr &&
           event->mimeData()->hasFormat(QString::fromLatin1(IconGridModel::kMimeType));
}

void IconGridView::setDropRow(int row) {
    if (row != dropRow_) {
        dropRow_ = row;
        viewport()->update();
    }
}

void IconGridView::dragMoveEvent(QDragMoveEvent* event) {
    QListView::dragMoveEvent(event); // scrolls when the drag nears an edge
    if (!isOwnDrag(event)) {
        setDropRow(-1);
        event->ignore();
        return;
    }
    setDropRow(dropRowAt(event->position().toPoint()));
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void IconGridView::dragLeaveEvent(QDragLeaveEvent* event) {
    setDropRow(-1);
    QListView::dragLeaveEvent(event);
}

void IconGridView::dropEvent(QDropEvent* event) {
    setDropRow(-1);
    stopAutoScroll();
    setState(NoState);
    if (!isOwnDrag(event) || model() == nullptr) {
        event->ignore();
        return;
    }
    model()->dropMimeData(event->mimeData(), Qt::MoveAction, dropRowAt(event->position().toPoint()),
                          0, {});
    // The model has had the entry moved: a copy keeps the view from removing the dragged row.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void IconGridView::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    const int rows = model() != nullptr ? model()->rowCount() : 0;
    if (dropRow_ < 0 || rows == 0) {
        return;
    }
    const bool afterLast = dropRow_ >= rows;
    const QRect cell = visualRect(model()->index(afterLast ? rows - 1 : dropRow_, 0));
    const int x = afterLast ? cell.right() + 1 : cell.left();
    const int thickness = std::max(2, fontMetrics().height() / 6);
    QPainter painter(viewport());
    painter.fillRect(QRect(x - thickness / 2, cell.top(), thickness, cell.height()),
                     palette().color(QPalette::Highlight));
}
