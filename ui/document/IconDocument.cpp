#include "IconDocument.h"

#include <QUndoStack>

IconDocument::IconDocument(QObject* parent)
    : QObject(parent), entries_(new EntryModel(db_, this)), undoStack_(new QUndoStack(this)) {}

void IconDocument::reset() {
    undoStack_->clear();
    beginChange();
    entries_->reset();
    endChange(1);
}
