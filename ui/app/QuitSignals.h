#pragma once

#include <functional>

class QApplication;

// SIGTERM (at logout, or from kill) and SIGINT (Ctrl+C in a terminal) end the wizard at once,
// whatever it shows, and never wait for a click. The handler only writes to a pipe; the event
// loop reads it, so that the ending runs as ordinary code.
class QuitSignals {
public:
    // Installs the handler; before the QApplication, so that a signal during start-up is kept.
    static void catchThem();
    // From the first event loop on. During start-up (until startedUp()) a signal closes the
    // boxes shown and quits; afterwards it calls endNow, then ends the process with status 0,
    // from inside a box too.
    static void listen(QApplication& app, std::function<void()> endNow);
    // Whether such a signal came, for a start-up that is not yet in the main event loop.
    static bool requested();
    // The main event loop is about to run.
    static void startedUp();
};
