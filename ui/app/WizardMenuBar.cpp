#include "WizardMenuBar.h"

#include "CalculatorActions.h"
#include "HelpWindow.h"
#include "Messages.h"
#include "UserDialogs.h"
#include "WizardPage.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMenu>
#include <QUndoStack>

#include <algorithm>

namespace {

// The page buttons the items stand for, by their object names.
constexpr const char* kCreateButton = "Command3_0";
constexpr const char* kMergeButton = "Command3_4";
constexpr const char* kAddButton = "Command3_2";
constexpr const char* kDeleteButton = "Command5_1";
constexpr const char* kModifyButton = "Command5_2";
constexpr const char* kSortButton = "Command5_3";
constexpr const char* kRecentMenu = "recentMenu";
// Undo and redo work on these two pages; the others hold typing of their own.
constexpr const char* kSummaryPage = "Frame1_2";
constexpr const char* kExplorerPage = "Frame1_4";
constexpr int kPageCount = 5;

// Keeps a shortcut on the item to be shown, not to be pressed: the page's button takes the key.
void showKey(QAction* action, const QKeySequence& key) {
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
}

// The desktop's keys for key, or fallback where the platform has none (a desktop without a key
// for Save As, the offscreen platform).
QList<QKeySequence> keysOr(QKeySequence::StandardKey key, const QKeySequence& fallback) {
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    return keys.isEmpty() ? QList<QKeySequence>{fallback} : keys;
}

} // namespace

WizardMenuBar::WizardMenuBar(QWidget* window, QUndoStack& undoStack, UserDialogs& dialogs,
                             WindowActions actions)
    : QMenuBar(window), window_(window), undoStack_(undoStack), dialogs_(dialogs) {
    setObjectName(QStringLiteral("menuBar"));
    setAccessibleName(tr("Menu bar"));
    // Windows that have menus of their own elsewhere (a global menu) would hide the bar, and
    // with it the room the pages keep for it.
    setNativeMenuBar(false);
    for (int i = 0; i < kPageCount; ++i) {
        QWidget* page = window->findChild<QWidget*>(QStringLiteral("Frame1_%1").arg(i));
        Q_ASSERT(page != nullptr);
        pages_.push_back(page);
        page->installEventFilter(this);
    }

    // The menus' own Alt keys are letters that no page uses for a button.
    fileMenu_ = addMenu(tr("&File"));
    fileMenu_->setObjectName(QStringLiteral("fileMenu"));
    fileMenu_->addAction(actions.newDatabase);
    fileMenu_->addAction(actions.openDatabase);
    recentMenu_ = fileMenu_->addMenu(tr("&Recent databases"));
    recentMenu_->setObjectName(QStringLiteral("recentMenuOfBar"));
    recentMenu_->menuAction()->setObjectName(QStringLiteral("recentMenuAction"));
    mirror(fileMenu_, tr("&Merge…"), kMergeButton, "mergeMenuAction");
    fileMenu_->addSeparator();
    createAction_ =
        mirror(fileMenu_, tr("&Create!"), kCreateButton, "createMenuAction", QKeySequence::Save);
    createAsAction_ = fileMenu_->addAction(tr("Create &as…"));
    createAsAction_->setObjectName(QStringLiteral("createAsAction"));
    createAsAction_->setShortcuts(
        keysOr(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
    // On every page, so that the key works wherever the focus is.
    window->addAction(createAsAction_);
    connect(createAsAction_, &QAction::triggered, this, &WizardMenuBar::createAsRequested);
    fileMenu_->addSeparator();
    exitAction_ = fileMenu_->addAction(tr("E&xit"));
    exitAction_->setObjectName(QStringLiteral("exitAction"));
    exitAction_->setShortcuts(keysOr(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    window->addAction(exitAction_);
    connect(exitAction_, &QAction::triggered, window, &QWidget::close);
    connect(fileMenu_, &QMenu::aboutToShow, this, &WizardMenuBar::refresh);

    editMenu_ = addMenu(tr("Edi&t"));
    editMenu_->setObjectName(QStringLiteral("editMenu"));
    undoAction_ = window->findChild<QAction*>(QStringLiteral("undoAction"));
    redoAction_ = window->findChild<QAction*>(QStringLiteral("redoAction"));
    Q_ASSERT(undoAction_ != nullptr && redoAction_ != nullptr);
    editMenu_->addAction(undoAction_);
    editMenu_->addAction(redoAction_);
    editMenu_->addSeparator();
    mirror(editMenu_, tr("&Add…"), kAddButton, "addMenuAction");
    mirror(editMenu_, tr("&Modify…"), kModifyButton, "modifyMenuAction");
    mirror(editMenu_, tr("&Delete"), kDeleteButton, "deleteMenuAction");
    mirror(editMenu_, tr("&Sort"), kSortButton, "sortMenuAction");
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

    helpMenu_ = addMenu(tr("Hel&p"));
    helpMenu_->setObjectName(QStringLiteral("helpMenu"));
    helpAction_ = helpMenu_->addAction(tr("&Help"));
    helpAction_->setObjectName(QStringLiteral("helpAction"));
    showKey(helpAction_, QKeySequence(Qt::Key_F1));
    connect(helpAction_, &QAction::triggered, this, [this] {
        const auto* page = qobject_cast<const WizardPage*>(shownPage());
        HelpWindow::showTopic(page != nullptr ? page->helpTopic() : QString(), window_);
    });
    aboutAction_ = helpMenu_->addAction(tr("&About %1").arg(Messages::productName()));
    aboutAction_->setObjectName(QStringLiteral("aboutAction"));
    connect(aboutAction_, &QAction::triggered, this, [this] {
        dialogs_.about(tr("About %1").arg(Messages::productName()), HelpWindow::aboutText());
    });
    refresh();
}

QAction* WizardMenuBar::mirror(QMenu* menu, const QString& text, const char* buttonName,
                               const char* objectName, QKeySequence::StandardKey standardKey) {
    auto* button = window_->findChild<QAbstractButton*>(QString::fromLatin1(buttonName));
    Q_ASSERT(button != nullptr);
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(objectName));
    if (standardKey != QKeySequence::UnknownKey) {
        action->setShortcuts(standardKey);
        window_->addAction(action);
    } else {
        showKey(action, QKeySequence::mnemonic(button->text()));
    }
    button->installEventFilter(this);
    connect(action, &QAction::triggered, button, [this, button] {
        // Pressed only as the page would: a click on a hidden or disabled button does nothing.
        if (button->isEnabled() && button->isVisibleTo(window_)) {
            button->click();
        }
    });
    mirrors_.push_back({action, button});
    return action;
}

void WizardMenuBar::addCalculatorAction(QAction* action) {
    calculatorMenu_->insertAction(cableAction_, action);
    calculatorMenu_->insertSeparator(cableAction_);
    pageActions_.push_back(action);
    refreshCalculator();
}

QWidget* WizardMenuBar::shownPage() const {
    for (QWidget* page : pages_) {
        if (page->isVisibleTo(window_)) {
            return page;
        }
    }
    return nullptr;
}

bool WizardMenuBar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::EnabledChange:
    case QEvent::LanguageChange:
        refresh();
        break;
    default:
        break;
    }
    return QMenuBar::eventFilter(watched, event);
}

void WizardMenuBar::refresh() {
    for (const Mirror& m : mirrors_) {
        m.action->setEnabled(!m.button.isNull() && m.button->isEnabled() &&
                             m.button->isVisibleTo(window_));
    }
    // Create as… works wherever Create! does.
    createAsAction_->setEnabled(createAction_->isEnabled());
    refreshRecent();
    refreshCalculator();
    refreshUndo();
}

void WizardMenuBar::refreshRecent() {
    // The start page's own list, whose items open as its number keys do.
    const auto* startRecent = window_->findChild<QMenu*>(QString::fromLatin1(kRecentMenu));
    recentMenu_->clear();
    if (startRecent != nullptr) {
        recentMenu_->addActions(startRecent->actions());
    }
    // On every page: a recent database takes the place of the one shown, as Open does.
    recentMenu_->menuAction()->setEnabled(!recentMenu_->actions().isEmpty());
}

void WizardMenuBar::refreshCalculator() {
    QWidget* page = shownPage();
    auto pageAction = [page](const char* name) -> QAction* {
        if (page == nullptr) {
            return nullptr;
        }
        for (QAction* action : page->actions()) {
            if (action->objectName() == QLatin1String(name)) {
                return action;
            }
        }
        return nullptr;
    };
    auto show = [this](QAction*& shown, QAction* wanted) {
        if (shown != wanted) {
            calculatorMenu_->insertAction(shown, wanted);
            calculatorMenu_->removeAction(shown);
            shown = wanted;
        }
    };
    QAction* send = pageAction("sendAction");
    QAction* receive = pageAction("receiveAction");
    show(sendShown_, send != nullptr ? send : sendStandIn_);
    show(receiveShown_, receive != nullptr ? receive : receiveStandIn_);
    // A page's own action works while its page is shown.
    for (QAction* action : pageActions_) {
        const auto* owner = qobject_cast<const QWidget*>(action->parent());
        action->setEnabled(owner != nullptr && owner->isVisibleTo(window_));
    }
}

void WizardMenuBar::refreshUndo() {
    const bool allowed = std::any_of(pages_.begin(), pages_.end(), [this](const QWidget* page) {
        return (page->objectName() == QLatin1String(kSummaryPage) ||
                page->objectName() == QLatin1String(kExplorerPage)) &&
               page->isVisibleTo(window_);
    });
    undoAction_->setEnabled(allowed && undoStack_.canUndo());
    redoAction_->setEnabled(allowed && undoStack_.canRedo());
    // The change's name, as the stack knows it ("Undo Delete").
    undoAction_->setText(undoStack_.canUndo() ? tr("&Undo %1").arg(undoStack_.undoText())
                                              : tr("&Undo"));
    redoAction_->setText(undoStack_.canRedo() ? tr("&Redo %1").arg(undoStack_.redoText())
                                              : tr("&Redo"));
}
