#pragma once

#include <QString>

class QAction;
class QObject;
class QWidget;

// "Receive from calculator…" and "Send to calculator…" on a page: the pages' fixed layouts
// have no room left for a button, so they are entries of the page's context menu with a
// keyboard shortcut (Ctrl+R, Ctrl+T) that works while the page is shown.
namespace calculatoractions {

QAction* addReceive(QWidget* page);
QAction* addSend(QWidget* page);
// "Icons for the calculator's programs…", without a key of its own; the same action serves a
// menu.
QAction* addProgramIcons(QWidget* page);

// The same actions, owned by parent and added to no page: a menu shows them, disabled, while
// the page shown has none.
QAction* makeReceive(QObject* parent);
QAction* makeSend(QObject* parent);
// "Cable and port…": the cable, its port and the calculator that Send and Receive start with.
QAction* makeCableChoice(QWidget* parent);

} // namespace calculatoractions
