/*
 * Base frame for the wizard's pages. It handles their keys, file drops and the menu actions that
 * stand for their buttons. Subclasses register a main button, a back button, the controls that get
 * the first focus and a help topic through protected setters, and keyPressEvent and
 * focusFirstControl act on these. buttonAction links an action to a button and watches the button
 * with an event filter. setCurrent and any enabled change of a watched button both call
 * updateButtonActions. acceptDroppedFiles stores a test that all three drag handlers apply through
 * acceptedFiles.
 */
#include "WizardPage.h"

#include "HelpWindow.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

WizardPage::WizardPage(QWidget* parent) : QFrame(parent) {}

void WizardPage::setCurrent(bool current) {
    current_ = current;
    // Without this, actions made while the page was hidden would stay disabled once it is shown.
    updateButtonActions();
}

QAction* WizardPage::buttonAction(QPushButton* button, const char* objectName) {
    // Not among the page's own actions(): those make its context menu.
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(objectName));
    // Shown, not pressed: the button takes its Alt key itself.
    action->setShortcut(QKeySequence::mnemonic(button->text()));
    action->setShortcutContext(Qt::WidgetShortcut);
    // The test is repeated here because the action can be triggered by a menu or by code even
    // while the page or the button is off.
    connect(action, &QAction::triggered, button, [this, button] {
        if (current_ && button->isEnabled()) {
            button->click();
        }
    });
    // The filter only watches for EnabledChange, so the action follows the button's own enabling.
    button->installEventFilter(this);
    buttonActions_.push_back({button, action});
    // A new action starts in the state the page and the button are in right now.
    updateButtonActions();
    return action;
}

bool WizardPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        updateButtonActions();
    }
    // Returns the base result, so the button still gets every event.
    return QFrame::eventFilter(watched, event);
}

void WizardPage::updateButtonActions() {
    for (const ButtonAction& b : buttonActions_) {
        b.action->setEnabled(current_ && b.button->isEnabled());
    }
}

void WizardPage::focusFirstControl() {
    for (QWidget* w : firstControls_) {
        // Controls that are disabled or take no focus are skipped. If none fits, the focus stays
        // where it was.
        if (w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus(Qt::OtherFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                edit->selectAll(); // typing replaces what the program put there
            }
            return;
        }
    }
}

void WizardPage::keyPressEvent(QKeyEvent* event) {
    // The keypad modifier is masked out so that the keypad's Enter counts as plain. Shift+Enter,
    // for example, goes to QFrame.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    auto press = [&](QPushButton* button) {
        if (button != nullptr && button->isEnabled() && button->isVisible()) {
            button->click();
        }
        // Accepted even when no button is pressed, so Enter or Escape never reaches the parent.
        event->accept();
    };
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // The pages' buttons leave Enter to the page: a focused button is pressed as Space would.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        // A button outside this page, or no focused button at all, falls back to the main button.
        // If that is null, press does nothing.
        press(focused != nullptr && isAncestorOf(focused) ? focused : mainButton_);
        return;
    }
    if (plain && event->key() == Qt::Key_F1) {
        HelpWindow::showTopic(helpTopic_, window());
        event->accept();
        return;
    }
    if (plain && event->key() == Qt::Key_Escape && backButton_ != nullptr) {
        press(backButton_);
        return;
    }
    // An Escape on a page with no back button also ends up here.
    QFrame::keyPressEvent(event);
}

void WizardPage::acceptDroppedFiles(std::function<bool(const QString& path)> accepts) {
    accepts_ = std::move(accepts);
    setAcceptDrops(true);
}

QStringList WizardPage::acceptedFiles(const QMimeData* mime) const {
    QStringList paths;
    // With no test installed, or no URLs in the drag, nothing is accepted.
    if (mime == nullptr || !accepts_ || !mime->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : mime->urls()) {
        // Non-local URLs are skipped. In a mixed drop, only the accepted paths are kept.
        if (url.isLocalFile() && accepts_(url.toLocalFile())) {
            paths << url.toLocalFile();
        }
    }
    return paths;
}

void WizardPage::dragEnterEvent(QDragEnterEvent* event) {
    if (!acceptedFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void WizardPage::dragMoveEvent(QDragMoveEvent* event) {
    // Checked again on every move, so the cursor shows whether a drop would be taken at each
    // position.
    if (!acceptedFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void WizardPage::dropEvent(QDropEvent* event) {
    const QStringList paths = acceptedFiles(event->mimeData());
    if (paths.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // The signal carries only the accepted paths, never the whole drop.
    emit filesDropped(paths);
}
