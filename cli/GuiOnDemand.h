#pragma once

// The companion starts on a QCoreApplication: Qt Gui's start-up would slow every command. Qt lays
// out an SVG's <text> with its font database, which needs a QGuiApplication (without one it
// aborts the program), so the first SVG read puts one in the QCoreApplication's place, on the
// offscreen platform: the icon comes out as the wizard draws it, and no display is needed.
class GuiOnDemand {
public:
    // Puts a QGuiApplication in place unless one (or a QApplication) is there already. The
    // QCoreApplication it replaces must have been made with new; the program's main() deletes
    // whichever application object is there at its end.
    static void ensure();
};
