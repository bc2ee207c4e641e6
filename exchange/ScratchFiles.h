#pragma once

#include <QString>

// The scratch files the program keeps in its directory, and their cleanup.
class ScratchFiles {
public:
    static constexpr const char* kPayload = "temp.bdd";
    static constexpr const char* kParked = "temp2.bdd"; // an older "ksicons" file, parked
    static constexpr const char* kConverterOutputBase = "ksicons";

    // Deletes the payload file and the scratch pictures in dir, and nothing else: a user's
    // "temperature.txt" stays, and so does a parked file.
    static void cleanup(const QString& dir);

    // Moves a parked file left by an interrupted run back to "ksicons" plus the extension its
    // signature shows, when that name is free; otherwise leaves it where it is.
    static void restoreParked(const QString& dir);
};
