#pragma once

#include <QListView>

// The explorer's grid of every icon: cells of one size, filled row after row, with the cells of
// a row spread over its width. Only the rows on screen are painted, so its cost does not grow
// with the count. The arrow keys, Home, End, Page Up and Page Down move through it, with Shift
// or Ctrl (and their clicks) picking several; the icons picked, dragged and dropped between two
// others ask their model for the move (IconGridModel), and a bar shows where they will land.
class IconGridView : public QListView {
    Q_OBJECT
public:
    explicit IconGridView(QWidget* parent);

    // The row a drop at pos (in the viewport) lands before: the icon under it when pos is on
    // its left half, the next one on its right half, rowCount() past the last icon.
    int dropRowAt(const QPoint& pos) const;

protected:
    // Every cell has the grid's size whatever it shows, so new data needs no layout. QListView
    // lays out all the cells again (32,767 of them) on any change of data, and QAbstractItemView
    // looks up the place of every changed cell; a change of many cells here repaints what shows.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool isOwnDrag(const QDropEvent* event) const;
    void setDropRow(int row);
    // Cells as wide as the row allows, never narrower than the font needs.
    void fitCells();

    int dropRow_ = -1; // where the icon dragged now would land; -1 while nothing is dragged
};
