#include "IconFilterModel.h"

#include "CalcCharset.h"
#include "IconDatabase.h"

IconFilterModel::IconFilterModel(const IconDatabase& db, QObject* parent)
    : QSortFilterProxyModel(parent), db_(db) {}

void IconFilterModel::setText(const QString& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    invalidateRowsFilter();
}

bool IconFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& /*sourceParent*/) const {
    const int k = sourceRow + 1;
    if (text_.isEmpty() || k < 1 || k > db_.entryCount()) {
        return true;
    }
    const IconEntry& entry = db_.entry(k);
    return CalcCharset::toText(entry.name).contains(text_, Qt::CaseInsensitive) ||
           CalcCharset::toText(entry.comment).contains(text_, Qt::CaseInsensitive);
}
