#pragma once

// Ends the program by a signal it caught, so that its parent (a shell: 128 + N) sees how it
// ended: the default action back, the signal unblocked for this thread, and raised. Safe in a
// signal handler. Returns only where the default action does not end the program.
class SignalEnding {
public:
    static void raiseByDefault(int signal);
};
