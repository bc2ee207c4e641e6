#pragma once

#include <functional>

class QApplication;

// SIGTERM (at logout, or from kill) and SIGINT (Ctrl+C in a terminal) end the wizard at once,
// whatever it shows, and never wait for a click. The handler only writes to a pipe; the event
// loop reads it, so that the ending runs as ordinary code. Once the wizard has cleaned up, it
// ends by that very signal, so that whoever started it sees how it ended (a shell's 143 or 130).
class QuitSignals {
public:
    // Installs the handler; before the QApplication, so that a signal during start-up is kept.
    static void catchThem();
    // From the first event loop on. During start-up (until startedUp()) a signal closes the
    // boxes shown and quits; afterwards it calls endNow, then ends the process by the signal,
    // from inside a box too.
    static void listen(QApplication& app, std::function<void()> endNow);
    // Whether such a signal came, for a start-up that is not yet in the main event loop.
    static bool requested();
    // The main event loop is about to run.
    static void startedUp();
    // When a signal came: ends the process by it, as if it had not been caught. For the end of
    // main, once everything is cleaned up; nothing when none came.
    static void endByTheSignal();
};
