#include "CalculatorActions.h"

#include <QAction>
#include <QCoreApplication>
#include <QWidget>

namespace calculatoractions {

namespace {

QAction* add(QWidget* page, const char* objectName, const QString& text, const QKeySequence& key) {
    auto* action = new QAction(text, page);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setShortcut(key);
    // Only the page shown takes the key: hidden pages hold the same shortcut.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    page->setContextMenuPolicy(Qt::ActionsContextMenu);
    page->addAction(action);
    return action;
}

} // namespace

QAction* addReceive(QWidget* page) {
    return add(page, "receiveAction",
               QCoreApplication::translate("CalculatorActions", "&Receive from calculator…"),
               QKeySequence(Qt::CTRL | Qt::Key_R));
}

QAction* addSend(QWidget* page) {
    return add(page, "sendAction",
               QCoreApplication::translate("CalculatorActions", "&Send to calculator…"),
               QKeySequence(Qt::CTRL | Qt::Key_T));
}

QAction* addProgramIcons(QWidget* page) {
    return add(
        page, "programIconsAction",
        QCoreApplication::translate("CalculatorActions", "&Icons for the calculator's programs…"),
        QKeySequence());
}

} // namespace calculatoractions
