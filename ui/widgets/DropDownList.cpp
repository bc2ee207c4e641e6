/*
 * Wraps a QComboBox so that only real selection changes raise selectionChanged. quiet_ is set
 * around every change code makes to the box, and onBoxIndexChanged ignores the box's signals while
 * it is set. selected_ holds the selection the class reports, which the box is brought back to
 * after appends.
 */
#include "DropDownList.h"

#include <QComboBox>

DropDownList::DropDownList(QComboBox* box) : QObject(box), box_(box) {
    box_->setEditable(false);
    // The box starts with no selection, matching selected_ at -1.
    box_->setCurrentIndex(-1);
    connect(box_, &QComboBox::currentIndexChanged, this, &DropDownList::onBoxIndexChanged);
}

void DropDownList::onBoxIndexChanged(int index) {
    // A signal that repeats the current selection raises nothing.
    if (quiet_ || index == selected_) {
        return;
    }
    selected_ = index;
    emit selectionChanged(index);
}

void DropDownList::clear() {
    quiet_ = true;
    box_->clear();
    quiet_ = false;
    selected_ = -1;
}

void DropDownList::append(const QString& text) {
    quiet_ = true;
    box_->addItem(text);
    // The box selects item 0 by itself on the first append, so the earlier selection is put back.
    if (box_->currentIndex() != selected_) {
        box_->setCurrentIndex(selected_);
    }
    quiet_ = false;
}

void DropDownList::setItemText(int index, const QString& text) {
    quiet_ = true;
    box_->setItemText(index, text);
    quiet_ = false;
}

void DropDownList::changeRows(const std::function<void()>& change, int selectAfter) {
    hold();
    change();
    release(selectAfter);
}

void DropDownList::hold() {
    quiet_ = true;
}

void DropDownList::release(int selectAfter) {
    // An index out of range becomes no selection, so release never leaves the box and selected_
    // apart.
    if (selectAfter < -1 || selectAfter >= box_->count()) {
        selectAfter = -1;
    }
    box_->setCurrentIndex(selectAfter);
    quiet_ = false;
    selected_ = selectAfter;
}

QString DropDownList::selectedText() const {
    return selected_ >= 0 ? box_->itemText(selected_) : QString();
}

void DropDownList::select(int index) {
    // Out-of-range indexes and the index already selected are ignored, with no signal.
    if (index < -1 || index >= box_->count() || index == selected_) {
        return;
    }
    quiet_ = true;
    box_->setCurrentIndex(index);
    quiet_ = false;
    selected_ = index;
    emit selectionChanged(index);
}
