/*
 * Builds the failure area of the Send and Receive dialogs and the sentence that names a failure.
 * The widget starts hidden, with its details folded. setDetails fills the label, folds it and
 * shows the widget only for non-empty text. The toggle's handler swaps the arrow and shows or
 * hides the label. sentence is static and needs no widget: it picks a fixed text for each link
 * failure and falls back to the failure's own error text for the rest.
 */
#include "LinkFailureView.h"

#include "QtStrings.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The empty string is reached only for a value outside the three the switch handles.
QString oneCalculator(CalculatorModel model) {
    switch (model) {
    case CalculatorModel::Ti89:
        return LinkFailureView::tr("a TI-89");
    case CalculatorModel::Ti92Plus:
        return LinkFailureView::tr("a TI-92 Plus");
    case CalculatorModel::V200:
        return LinkFailureView::tr("a Voyage 200");
    }
    return {};
}

// The calculator's answer gives only a family, so any value other than TI-89 reads as either of
// the two larger models.
QString family(TargetModel model) {
    return model == TargetModel::Ti89 ? LinkFailureView::tr("a TI-89")
                                      : LinkFailureView::tr("a TI-92 Plus or a Voyage 200");
}

} // namespace

LinkFailureView::LinkFailureView(QWidget* parent)
    : QWidget(parent), toggle_(new QToolButton(this)), details_(new QLabel(this)) {
    setObjectName(QStringLiteral("failure"));
    toggle_->setObjectName(QStringLiteral("detailsToggle"));
    toggle_->setText(tr("Details"));
    toggle_->setAccessibleName(tr("Details"));
    toggle_->setCheckable(true);
    toggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle_->setArrowType(Qt::RightArrow);
    toggle_->setAutoRaise(true);
    details_->setObjectName(QStringLiteral("details"));
    details_->setAccessibleName(tr("Details of the failure"));
    details_->setWordWrap(true);
    // Selectable so the text can be copied. Plain text so characters such as angle brackets in the
    // library's words show as they are.
    details_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details_->setTextFormat(Qt::PlainText);
    details_->setVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toggle_, 0, Qt::AlignLeft);
    layout->addWidget(details_);
    // The label follows only the toggle's state, so when setDetails unchecks an open toggle, this
    // handler folds the label too.
    connect(toggle_, &QToolButton::toggled, this, [this](bool open) {
        toggle_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        details_->setVisible(open);
    });
    // Stays hidden until setDetails gets non-empty text.
    setVisible(false);
}

QString LinkFailureView::sentence(const Status& failed, const Context& context) {
    switch (failed.kind()) {
    case FailureKind::NoCalculator:
        return tr("no calculator answers (is it on, at its home screen, and the cable plugged in "
                  "at both ends?).");
    case FailureKind::CableUnavailable:
        return tr("the cable is missing or busy (plugged in? used by another program?).");
    case FailureKind::CalculatorStopped:
        return tr("the calculator stopped answering during the transfer; nothing was written.");
    case FailureKind::NoSuchVariable:
        return tr("the calculator has no variable %1.").arg(context.variable);
    case FailureKind::VariableRefused:
        return tr("the calculator refused the variable (its memory may be full, or the variable "
                  "is archived or locked).");
    case FailureKind::WrongCalculator:
        // answering is empty when the link failed before the calculator gave its family, and the
        // sentence then names only the chosen model. For example, chosen TI-89 with answering
        // Ti92Plus reads: "the calculator is a TI-92 Plus or a Voyage 200, not a TI-89 as chosen".
        if (context.answering) {
            return tr("the calculator is %1, not %2 as chosen; nothing was written.")
                .arg(family(*context.answering), oneCalculator(context.chosen));
        }
        return tr("the calculator is not %1 as chosen; nothing was written.")
            .arg(oneCalculator(context.chosen));
    case FailureKind::NotADatabase:
        return tr("%1 is not an icon database; nothing was written.").arg(context.variable);
    case FailureKind::Cancelled:
        return tr("cancelled.");
    // These kinds are listed without a default, so the switch names every kind. Each of them ends
    // at the fallback below.
    case FailureKind::Other:
    case FailureKind::Unreadable:
    case FailureKind::TooLarge:
    case FailureKind::NotAPicture:
    case FailureKind::NotARegularFile:
    case FailureKind::TooManyPixels:
    case FailureKind::Unwritable:
    case FailureKind::NoFreeName:
    case FailureKind::NoIconGrid:
        break;
    }
    // A file of ours that could not be read or written: its own line says which and why.
    return toQString(failed.error());
}

void LinkFailureView::setDetails(const QString& details) {
    details_->setText(details);
    // Unchecking here means new details always appear folded, even when the previous ones were
    // open.
    toggle_->setChecked(false);
    // Empty text hides the whole widget, the toggle included.
    setVisible(!details.isEmpty());
}

QString LinkFailureView::details() const {
    return details_->text();
}
