#include "WizardMenuBar.h"

#include "CalculatorActions.h"
#include "HelpWindow.h"
#include "Messages.h"
#include "UserDialogs.h"
#include "WizardPage.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QUndoStack>

namespace {

// The desktop's keys for key, or fallback where the platform has none (a desktop without a key
// for Save As, the offscreen platform).
QList<QKeySequence> keysOr(QKeySequence::StandardKey key, const QKeySequence& fallback) {
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    return keys.isEmpty() ? QList<QKeySequence>{fallback} : keys;
}

} // namespace

WizardMenuBar::WizardMenuBar(QWidget* window, QUndoStack& undoStack, UserDialogs& dialogs,
                             WindowActions actions)
    : QMenuBar(window), window_(window), undoStack_(undoStack), dialogs_(dialogs),
      actions_(std::move(actions)) {
    Q_ASSERT(!actions_.pages.empty());
    setObjectName(QStringLiteral("menuBar"));
    setAccessibleName(tr("Menu bar"));
    // Windows that have menus of their own elsewhere (a global menu) would hide the bar, and
    // with it the room the pages keep for it.
    setNativeMenuBar(false);

    // The menus' own Alt keys are letters that no page uses for a button.
    fileMenu_ = addMenu(tr("&File"));
    fileMenu_->setObjectName(QStringLiteral("fileMenu"));
    fileMenu_->addAction(actions_.newDatabase);
    fileMenu_->addAction(actions_.openDatabase);
    recentMenu_ = fileMenu_->addMenu(tr("&Recent databases"));
    recentMenu_->setObjectName(QStringLiteral("recentMenuOfBar"));
    recentMenu_->menuAction()->setObjectName(QStringLiteral("recentMenuAction"));
    actions_.merge->setText(tr("&Merge…"));
    fileMenu_->addAction(actions_.merge);
    fileActionsEnd_ = fileMenu_->addSeparator();
    actions_.create->setText(tr("&Create!"));
    // The desktop's Save, wherever the focus is in the window, in place of the button's Alt key.
    actions_.create->setShortcuts(QKeySequence::Save);
    actions_.create->setShortcutContext(Qt::WindowShortcut);
    window->addAction(actions_.create);
    fileMenu_->addAction(actions_.create);
    createAsAction_ = fileMenu_->addAction(tr("Create &as…"));
    createAsAction_->setObjectName(QStringLiteral("createAsAction"));
    createAsAction_->setShortcuts(
        keysOr(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
    // On every page, so that the key works wherever the focus is.
    window->addAction(createAsAction_);
    connect(createAsAction_, &QAction::triggered, this, &WizardMenuBar::createAsRequested);
    // Create as… works wherever Create! does.
    createAsAction_->setEnabled(actions_.create->isEnabled());
    connect(actions_.create, &QAction::changed, createAsAction_,
            [this] { createAsAction_->setEnabled(actions_.create->isEnabled()); });
    fileMenu_->addSeparator();
    exitAction_ = fileMenu_->addAction(tr("E&xit"));
    exitAction_->setObjectName(QStringLiteral("exitAction"));
    exitAction_->setShortcuts(keysOr(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    window->addAction(exitAction_);
    connect(exitAction_, &QAction::triggered, window, &QWidget::close);
    connect(fileMenu_, &QMenu::aboutToShow, this, &WizardMenuBar::refresh);

    editMenu_ = addMenu(tr("Edi&t"));
    editMenu_->setObjectName(QStringLiteral("editMenu"));
    editMenu_->addAction(actions_.undo);
    editMenu_->addAction(actions_.redo);
    editMenu_->addSeparator();
    actions_.addIcon->setText(tr("&Add…"));
    actions_.modify->setText(tr("&Modify…"));
    actions_.deleteEntry->setText(tr("&Delete"));
    actions_.sort->setText(tr("&Sort"));
    editMenu_->addActions({actions_.addIcon, actions_.modify, actions_.deleteEntry, actions_.sort});
    if (!actions_.explorerPicks.empty()) {
        editMenu_->addSeparator();
        for (QAction* action : actions_.explorerPicks) {
            editMenu_->addAction(action);
        }
    }
    connect(&undoStack_, &QUndoStack::indexChanged, this, &WizardMenuBar::refreshUndo);
    connect(&undoStack_, &QUndoStack::cleanChanged, this, &WizardMenuBar::refreshUndo);

    calculatorMenu_ = addMenu(tr("Ca&lculator"));
    calculatorMenu_->setObjectName(QStringLiteral("calculatorMenu"));
    receiveStandIn_ = calculatoractions::makeReceive(this);
    receiveStandIn_->setObjectName(QStringLiteral("receiveStandIn"));
    receiveStandIn_->setEnabled(false);
    sendStandIn_ = calculatoractions::makeSend(this);
    sendStandIn_->setObjectName(QStringLiteral("sendStandIn"));
    sendStandIn_->setEnabled(false);
    calculatorMenu_->addAction(sendStandIn_);
    calculatorMenu_->addAction(receiveStandIn_);
    sendShown_ = sendStandIn_;
    receiveShown_ = receiveStandIn_;
    calculatorMenu_->addSeparator();
    // Further calculator dialogs (addCalculatorAction) go here, above the cable.
    cableAction_ = calculatoractions::makeCableChoice(window);
    calculatorMenu_->addAction(cableAction_);
    for (const PageActions& p : actions_.pages) {
        for (QAction* action : p.calculator) {
            addCalculatorAction(action);
        }
    }

    helpMenu_ = addMenu(tr("Hel&p"));
    helpMenu_->setObjectName(QStringLiteral("helpMenu"));
    helpAction_ = helpMenu_->addAction(tr("&Help"));
    helpAction_->setObjectName(QStringLiteral("helpAction"));
    // Shown, not pressed: the page's own F1 opens the help.
    helpAction_->setShortcut(QKeySequence(Qt::Key_F1));
    helpAction_->setShortcutContext(Qt::WidgetShortcut);
    connect(helpAction_, &QAction::triggered, this, [this] {
        const WizardPage* page = actions_.pages[shown_].page;
        HelpWindow::showTopic(page != nullptr ? page->helpTopic() : QString(), window_);
    });
    aboutAction_ = helpMenu_->addAction(tr("&About %1").arg(Messages::productName()));
    aboutAction_->setObjectName(QStringLiteral("aboutAction"));
    connect(aboutAction_, &QAction::triggered, this, [this] {
        dialogs_.about(tr("About %1").arg(Messages::productName()), HelpWindow::aboutText());
    });
    showPage(0);
}

void WizardMenuBar::addFileActions(const QList<QAction*>& actions) {
    fileMenu_->insertActions(fileActionsEnd_, actions);
}

void WizardMenuBar::addCalculatorAction(QAction* action) {
    calculatorMenu_->insertAction(cableAction_, action);
    calculatorMenu_->insertSeparator(cableAction_);
}

void WizardMenuBar::showPage(std::size_t index) {
    Q_ASSERT(index < actions_.pages.size());
    shown_ = index;
    refresh();
}

void WizardMenuBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        refreshUndo();
    }
    QMenuBar::changeEvent(event);
}

void WizardMenuBar::refresh() {
    refreshRecent();
    refreshCalculator();
    refreshUndo();
}

void WizardMenuBar::refreshRecent() {
    recentMenu_->clear();
    if (actions_.recent != nullptr) {
        // The start page's own items, which open as its number keys do.
        recentMenu_->addActions(actions_.recent->actions());
    }
    // On every page: a recent database takes the place of the one shown, as Open does.
    recentMenu_->menuAction()->setEnabled(!recentMenu_->actions().isEmpty());
}

void WizardMenuBar::refreshCalculator() {
    const PageActions& page = actions_.pages[shown_];
    auto show = [this](QAction*& shown, QAction* wanted) {
        if (shown != wanted) {
            calculatorMenu_->insertAction(shown, wanted);
            calculatorMenu_->removeAction(shown);
            shown = wanted;
        }
    };
    show(sendShown_, page.send != nullptr ? page.send : sendStandIn_);
    show(receiveShown_, page.receive != nullptr ? page.receive : receiveStandIn_);
    // A page's own action works while its page is shown.
    for (std::size_t i = 0; i < actions_.pages.size(); ++i) {
        for (QAction* action : actions_.pages[i].calculator) {
            action->setEnabled(i == shown_);
        }
    }
}

void WizardMenuBar::refreshUndo() {
    const bool allowed = actions_.pages[shown_].undoable;
    actions_.undo->setEnabled(allowed && undoStack_.canUndo());
    actions_.redo->setEnabled(allowed && undoStack_.canRedo());
    // The change's name, as the stack knows it ("Undo Delete").
    actions_.undo->setText(undoStack_.canUndo() ? tr("&Undo %1").arg(undoStack_.undoText())
                                                : tr("&Undo"));
    actions_.redo->setText(undoStack_.canRedo() ? tr("&Redo %1").arg(undoStack_.redoText())
                                                : tr("&Redo"));
}
