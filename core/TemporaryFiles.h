#pragma once

#include <string>

// The temporary files this program is writing, known by name, so that a signal that ends it in
// the middle of a write removes them: the old file stays whole, and nothing is left beside it.
// The file writers (FileIo) note every temporary they make; the program chooses whether signals
// use the list (removeOnSignals).
class TemporaryFiles {
public:
    // Notes path, before the file is made: there is no moment when it exists unnoted.
    static void add(const std::string& path);
    // Forgets path, once it is renamed or removed.
    static void forget(const std::string& path);

    // From now on SIGTERM, SIGINT and SIGHUP remove the noted temporaries, then go on as they
    // would have (a handler installed before runs next; without one, the program ends by the
    // signal). A signal ignored at the call stays ignored. For a program that ends on these
    // signals: once one came, a new temporary waits for the end instead of being made.
    // Each copy of this class (a module that links its own) installs its own handler, for its
    // own temporaries; calling it again does nothing.
    static void removeOnSignals();
};
