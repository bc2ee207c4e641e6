/*
 * Paints each cell of the explorer grid in three layers: the style's selection and hover
 * background, then the picture and the elided name drawn by hand, then the focus frame. cellSize
 * and paint both take the margin from marginFor, so a cell of the minimum size fits what paint
 * draws. sizeHint gives the view's grid size whenever one is set, so the drawn cell and the grid
 * cell match.
 */
#include "IconGridDelegate.h"

#include "IconBitmap.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListView>
#include <QPainter>

#include <algorithm>

namespace {

// A quarter of the line height, never under 2 pixels: a font 13 pixels high gives 3, one 6 high
// gives 2.
int marginFor(const QFontMetrics& metrics) {
    return std::max(2, metrics.height() / 4);
}

} // namespace

IconGridDelegate::IconGridDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize IconGridDelegate::cellSize(const QFontMetrics& metrics) {
    const int margin = marginFor(metrics);
    const int picture = kIconSide * kScale;
    // Eight letters of a middle width: most names fit whole, a name of wide letters is shortened.
    const int name = std::max(metrics.averageCharWidth() * 8,
                              metrics.horizontalAdvance(QStringLiteral("nnnnnnnn")));
    // With a 13-pixel font (margin 3), the cell is 6 pixels wider than the picture or the name,
    // whichever is wider, and 13 + 9 pixels taller than the picture.
    return {std::max(picture, name) + 2 * margin, picture + metrics.height() + 3 * margin};
}

// A cell of the list's grid whole, so that a click or a drop anywhere in it is on the icon.
QSize IconGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    if (const auto* view = qobject_cast<const QListView*>(option.widget);
        view != nullptr && view->gridSize().isValid()) {
        // The view's grid, as set by IconGridView::fitCells, may be wider than cellSize; painting
        // centres within whichever size is used.
        return view->gridSize();
    }
    return cellSize(option.fontMetrics);
}

void IconGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget* widget = option.widget;
    // A delegate used without a widget still paints, with the application's style.
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // The selection and hover background, then the picture and the name over it.
    item.text.clear();
    item.icon = {};
    item.features &= ~QStyleOptionViewItem::HasDisplay & ~QStyleOptionViewItem::HasDecoration;
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);

    const QFontMetrics& metrics = option.fontMetrics;
    const int margin = marginFor(metrics);
    const int side = kIconSide * kScale;
    const QRect cell = option.rect;
    const QRect pictureRect(cell.x() + (cell.width() - side) / 2, cell.y() + margin, side, side);
    painter->save();
    // Without smoothing, each source pixel becomes a solid block when the picture is scaled by
    // kScale.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(pictureRect, index.data(Qt::DecorationRole).value<QImage>());

    const QRect nameRect(cell.x() + margin, pictureRect.bottom() + 1 + margin,
                         cell.width() - 2 * margin, metrics.height());
    const QString name = metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                            nameRect.width());
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    // An unfocused window uses the Inactive colours, so its highlighted text stays readable on the
    // inactive highlight.
    const QPalette::ColorGroup group =
        (option.state & QStyle::State_Active) != 0 ? QPalette::Active : QPalette::Inactive;
    painter->setPen(
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(nameRect, Qt::AlignHCenter | Qt::AlignTop, name);
    painter->restore();

    if ((option.state & QStyle::State_HasFocus) != 0) {
        QStyleOptionFocusRect focus;
        // Copies only the base QStyleOption part (state, palette, font metrics) into the focus
        // option; the rect is then set 1 pixel inside the cell.
        focus.QStyleOption::operator=(option);
        focus.rect = cell.adjusted(1, 1, -1, -1);
        focus.backgroundColor =
            option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}
