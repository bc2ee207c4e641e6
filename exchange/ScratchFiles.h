#pragma once

#include "FileSystem.h"
#include "IconBitmap.h"
#include "IconCanvas.h"
#include "IconDatabase.h"
#include "Payload.h"
#include "Result.h"

#include <QString>

#include <optional>
#include <set>
#include <string>
#include <vector>

// The scratch files the program keeps in its working folder, and their cleanup.
class ScratchFiles {
public:
    static constexpr const char* kPayload = "temp.bdd";
    // The folder of the calculator file Send makes of unwritten changes, removed once sent.
    static constexpr const char* kSending = "sending";
    static constexpr const char* kParked = "temp2.bdd"; // an older "ksicons" file, parked
    // The copy of unwritten changes, which outlives the run on purpose.
    static constexpr const char* kRecoveryCopy = "recovery-copy.ksr";

    // Deletes the payload file and the scratch pictures in dir, and the temporaries that a
    // write of any file of ours cut short left (the recovery copy's too), and nothing else: a
    // user's "temperature.txt" stays, and so do a parked file and the recovery copy itself. dir is
    // opened without following a link and its files are deleted through that handle: a symbolic
    // link in its place, or put there meanwhile, leads nowhere.
    static void cleanup(const QString& dir);

    // Moves a parked file left by an interrupted run back to "ksicons" plus the extension its
    // signature shows or, when that name is taken, to a free visible name beside it. Returns a
    // sentence for the user when the file did not go back under its own name.
    static std::optional<QString> restoreParked(FileSystem& files, const QString& dir);

    // Where a parked file went back to, and why not under its own name.
    struct Returned {
        QString path;
        std::string refusal; // why its own name was refused; empty when it went there
    };
    // Moves the parked file in dir back to "ksicons" + extension, never onto a file that took
    // that name meanwhile: then to the first free "ksicons-older" + extension, "ksicons-older-2"
    // + extension, ... beside it. Fails with the refusal when no name was free.
    static Result<Returned> returnParked(FileSystem& files, const QString& dir,
                                         const QString& extension);

    // Name of the scratch picture of entry k: "temp" + k + ".bmp", or, when an entry already uses
    // that name, "temp" + k + "-" + m + ".bmp" with the smallest m from 2 that no entry uses.
    static std::string pictureName(int k, const std::set<std::string>& namesInUse);
    // True for every name pictureName can return.
    static bool isPictureName(const std::string& name);

    // Name of the n-th picture made in the icon dialog or the pixel editor: "made" + n + ".bmp".
    static std::string madePictureName(int n);
    // True for every name madePictureName can return.
    static bool isMadePictureName(const std::string& name);

    // The names of the scratch pictures in dir that entries of db use as their pictures.
    static std::set<std::string> namesInUse(const IconDatabase& db, const QString& dir);

    // Saves each bitmap as the scratch picture its entry names, all or none: on failure the
    // pictures already saved are removed again. The error names the folder and the reason.
    // The canvas saves through its own file system; files removes.
    static Status savePictures(FileSystem& files, const QString& dir,
                               const std::vector<IconEntry>& entries,
                               const std::vector<IconBitmap>& bitmaps, IconCanvas& canvas);
    // The same for icons read with their pixels: each record's bitmap under its entry.
    static Status savePictures(FileSystem& files, const QString& dir,
                               const std::vector<IconEntry>& entries,
                               const std::vector<PayloadRecord>& records, IconCanvas& canvas);
};
