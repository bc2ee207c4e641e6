#include "IconFilterModel.h"

#include <algorithm>

IconFilterModel::IconFilterModel(int textsRole, QObject* parent) : QSortFilterProxyModel(parent) {
    setFilterRole(textsRole);
}

void IconFilterModel::setText(const QString& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    invalidateRowsFilter();
}

bool IconFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (text_.isEmpty()) {
        return true;
    }
    const QVariant texts =
        sourceModel()->index(sourceRow, filterKeyColumn(), sourceParent).data(filterRole());
    // Each text on its own: a match never spans the end of one and the start of the next.
    const QStringList each = texts.typeId() == QMetaType::QStringList
                                 ? texts.toStringList()
                                 : QStringList{texts.toString()};
    return std::ranges::any_of(
        each, [this](const QString& t) { return t.contains(text_, Qt::CaseInsensitive); });
}
