#pragma once

class QWidget;

// Where a dialog opens: centred on the window it belongs to and wholly on that window's screen,
// its title bar included. Placed before it is shown, so that neither a window manager's guess nor
// a size that grows once the dialog has read its picture puts it at the screen's corner.
namespace dialogplacement {

// Sizes dialog to its contents (no larger than the screen) and moves it over owner's window, or
// the primary screen's centre without one.
void centreOn(QWidget& dialog, const QWidget* owner);

} // namespace dialogplacement
