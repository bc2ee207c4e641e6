#pragma once

#include <QSortFilterProxyModel>

// The explorer's icons whose name or comment contains a text, in their order: for the grid and
// for the index and name lists alike. The filter reads its source only: each row's texts in the
// filter role (filterRole()), a list of texts of which any may match or a single text, so that
// any model that gives them can be filtered and a change its source tells is filtered anew.
class IconFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    // Looks in the source's role textsRole.
    IconFilterModel(int textsRole, QObject* parent);

    // Case-insensitive; an empty text lets every icon through.
    void setText(const QString& text);
    const QString& text() const { return text_; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString text_;
};
