/*
 * Selects a line edit's default text when it gains focus, through an event filter owned by the
 * field. Focus from the keyboard selects at once. Focus from the mouse waits for the button
 * release, because the press places the caret after focus arrives.
 */
#include "DefaultTextSelection.h"

#include <QFocusEvent>
#include <QLineEdit>

DefaultTextSelection::DefaultTextSelection(QLineEdit* field, QString defaultText)
    : QObject(field), field_(field), default_(std::move(defaultText)) {
    field->installEventFilter(this);
}

bool DefaultTextSelection::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::FocusIn:
        if (field_->text() == default_) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // The press that brings the focus places the caret after this: select on release.
            selectOnRelease_ = reason == Qt::MouseFocusReason;
            if (!selectOnRelease_) {
                field_->selectAll();
            }
        }
        break;
    case QEvent::FocusOut:
        selectOnRelease_ = false;
        break;
    case QEvent::MouseButtonRelease:
        // A drag that already selected part of the text keeps its selection, and text changed
        // meanwhile is not selected.
        if (selectOnRelease_ && !field_->hasSelectedText() && field_->text() == default_) {
            field_->selectAll();
        }
        selectOnRelease_ = false;
        break;
    default:
        break;
    }
    // Events are only watched, never consumed, so the field behaves as usual.
    return false;
}
