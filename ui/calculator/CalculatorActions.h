#pragma once

#include <QString>

class QAction;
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

} // namespace calculatoractions
