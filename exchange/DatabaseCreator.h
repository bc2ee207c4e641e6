#pragma once

#include "ConverterRunner.h"
#include "FileSystem.h"
#include "IconCanvas.h"
#include "IconDatabase.h"
#include "Result.h"

#include <QString>

#include <optional>
#include <string_view>

#include <cstdint>
#include <vector>

// "Create!" as steps the window runs in order: validate, encode, write the payload to "temp.bdd",
// then convert and install: park an older "ksicons" file, have the converter wrap the payload
// into "ksicons" + extension, give that file the database's name, and put the parked file back.
// With a scratch folder apart from the folder, the payload and the converter's file stay in the
// scratch folder and nothing needs parking: the new file is renamed into the folder.
// It never talks to the user: each step's error is the first line of what the window says.
// No file the user had is lost on any path: the old target stays until the new file replaces it
// whole, and a parked file always goes back, under its name or a free visible one.
class DatabaseCreator {
public:
    static constexpr int kDefaultTimeoutMs = 30000;

    // What a successful run made.
    struct Created {
        QString target; // full path of the new calculator file
        // Where an older "ksicons" file ended up when it could not go back under its own name,
        // as a sentence for the user.
        std::optional<QString> parkedFileNote;
    };

    // folder receives the calculator file; converter is the converter's full path; scratch
    // (folder when empty, and then on the same file system) keeps the payload and the pictures
    // and is where the converter runs.
    DatabaseCreator(QString folder, QString converter, FileSystem& files, ConverterRunner& runner,
                    QString scratch = {});

    void setTimeoutMs(int timeoutMs) { timeoutMs_ = timeoutMs; }

    // The file the run makes: the database's name and the model's extension.
    QString targetName(const IconDatabase& db) const;
    QString targetPath(const IconDatabase& db) const;

    // Whether the payload of db fits in one calculator variable; counts bytes, reads nothing.
    static Status checkSize(const IconDatabase& db);

    // Whether a database of this name and model can be written as a file: a name of its own
    // (not empty, no separator, no zero byte, neither "." nor "..") that leaves room for the
    // model's extension in one file name.
    static bool canNameFile(std::string_view dbName, TargetModel model);
    // A converter to run and a name that can be a file's.
    Status validate(const IconDatabase& db) const;
    // The payload, its size checked against one calculator variable before any picture is
    // read, then every entry's picture drawn on the canvas and sampled.
    Result<std::vector<std::uint8_t>> encode(const IconDatabase& db, IconCanvas& canvas) const;
    // "temp.bdd", whole or not at all.
    Status writePayload(std::span<const std::uint8_t> payloadBytes);
    // Park, convert, install, restore.
    Result<Created> convertAndInstall(const IconDatabase& db);
    // The same into target, a full path chosen by the user: a target outside the working folder
    // is written whole under a temporary name and renamed there (it may lie on another file
    // system), never half.
    Result<Created> convertAndInstall(const IconDatabase& db, const QString& target);
    // Writes the calculator file at from over to, whole or not at all.
    Status copyFile(const QString& from, const QString& to);
    // For a signal that ends the program while convertAndInstall waits for the converter: the
    // converter is killed, what it made is removed and a parked file goes back, so that the
    // folder is as it was before "Create!". Nothing when no converter runs.
    void abandon();

private:
    struct Names; // the files of one run
    // Whether an older file had to be parked.
    Result<bool> park(const Names& names);
    Status convert(const IconDatabase& db, const Names& names);
    Status install(const Names& names);
    // A sentence for the user when the parked file did not go back under its own name.
    std::optional<QString> restore(const Names& names);
    QString path(const QString& name) const;
    QString scratchPath(const QString& name) const;

    struct Run {
        const Names& names;
        bool parked; // an older file waits to go back
    };
    Run* running_ = nullptr; // while the converter runs

    QString folder_;
    QString scratch_;
    QString converter_;
    FileSystem& files_;
    ConverterRunner& runner_;
    int timeoutMs_ = kDefaultTimeoutMs;
};
