#include "GuiOnDemand.h"

#include <QGuiApplication>

void GuiOnDemand::ensure() {
    QCoreApplication* const current = QCoreApplication::instance();
    if (qobject_cast<QGuiApplication*>(current) != nullptr) {
        return;
    }
    // Only one application object may exist. Nothing of the old one is in use here: a command
    // holds no QObject while it reads a picture.
    delete current;
    // Not the program's arguments: QGuiApplication takes options such as -platform out of them,
    // and a file may be named so. The platform given here wins over QT_QPA_PLATFORM, so that a
    // session's own display is never opened.
    static int argc = 3;
    static char name[] = "ksicons";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    new QGuiApplication(argc, argv);
}
