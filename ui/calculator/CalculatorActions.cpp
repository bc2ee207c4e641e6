/*
 * Builds the calculator actions for a page or a menu. make gives an action its translated text,
 * object name and shortcut. add puts an action into a page's context menu. The make functions
 * return actions owned by their parent and attached to nothing. The add functions create the
 * action with the page as parent, then attach it. The cable action builds a new modal dialog each
 * time it is triggered and keeps the choice only when that dialog is accepted.
 */
#include "CalculatorActions.h"

#include "CableChooser.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QWidget>

namespace calculatoractions {

namespace {

// An empty key sequence leaves the action with no shortcut, as the program icons action uses.
QAction* make(QObject* parent, const char* objectName, const QString& text,
              const QKeySequence& key) {
    auto* action = new QAction(text, parent);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setShortcut(key);
    // Only the page shown takes the key: hidden pages hold the same shortcut.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return action;
}

QAction* add(QWidget* page, QAction* action) {
    // Setting the policy again on each add changes nothing. With ActionsContextMenu, every action
    // the page holds becomes a context-menu entry, in the order added.
    page->setContextMenuPolicy(Qt::ActionsContextMenu);
    page->addAction(action);
    return action;
}

} // namespace

QAction* makeReceive(QObject* parent) {
    return make(parent, "receiveAction",
                QCoreApplication::translate("CalculatorActions", "&Receive from calculator…"),
                QKeySequence(Qt::CTRL | Qt::Key_R));
}

QAction* makeSend(QObject* parent) {
    return make(parent, "sendAction",
                QCoreApplication::translate("CalculatorActions", "&Send to calculator…"),
                QKeySequence(Qt::CTRL | Qt::Key_T));
}

QAction* addReceive(QWidget* page) {
    // The page is both the parent and the holder, so the action lives and dies with the page.
    return add(page, makeReceive(page));
}

QAction* addSend(QWidget* page) {
    return add(page, makeSend(page));
}

QAction* makeCableChoice(QWidget* parent) {
    auto* action =
        new QAction(QCoreApplication::translate("CalculatorActions", "&Cable and port…"), parent);
    action->setObjectName(QStringLiteral("cableAction"));
    // parent is the connection's context, so the connection, and the lambda that captures parent,
    // is dropped once parent is destroyed.
    QObject::connect(action, &QAction::triggered, parent, [parent] {
        // The dialog, the chooser and the form live only for one run of exec. The chooser is
        // handed the form to work in.
        QDialog dialog(parent);
        dialog.setObjectName(QStringLiteral("cableDialog"));
        dialog.setWindowTitle(QCoreApplication::translate("CalculatorActions", "Cable and port"));
        auto* form = new QFormLayout(&dialog);
        CableChooser chooser(&dialog, form, true);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        form->addRow(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        // Cancel or closing the window leaves the remembered cable choice as it was.
        if (dialog.exec() == QDialog::Accepted) {
            chooser.remember();
        }
    });
    return action;
}

QAction* addProgramIcons(QWidget* page) {
    return add(page, make(page, "programIconsAction",
                          QCoreApplication::translate("CalculatorActions",
                                                      "&Icons for the calculator's programs…"),
                          QKeySequence()));
}

} // namespace calculatoractions
