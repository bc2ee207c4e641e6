#pragma once

#include <QStyledItemDelegate>

class QFontMetrics;

// Paints one cell of the explorer's grid: the picture at twice its size in the calculator's
// colours, pixels kept square, and the name below it, shortened with "…" when it does not fit
// (its tooltip tells it whole).
class IconGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kScale = 2;

    explicit IconGridDelegate(QObject* parent);

    // The smallest cell for the font: the picture, a name of eight letters below it, and a margin
    // around both.
    static QSize cellSize(const QFontMetrics& metrics);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
