#pragma once

#include "Result.h"

#include <QString>

#include <utility>

// The folder the wizard keeps its scratch files in and writes its databases to, and where it
// finds the converter. Beside the executable when it runs from its build folder (the program
// folder users' scripts expect); in the user's documents folder once installed, so that nothing
// is ever written beside an installed executable.
class WorkingFolder {
public:
    static constexpr const char* kDocumentsSubfolder = "Kestrane icons";
    // In a folder of the user's, the wizard's own files (scratch files, a parked file, the lock)
    // live in this hidden folder inside it: on the same file system, so that a finished file
    // is renamed into the user's folder, never copied.
    static constexpr const char* kScratchSubfolder = ".ksicons";

    enum class Reason {
        Explicit,           // --folder
        ProgramFolder,      // beside the executable, which is writable and not installed
        Installed,          // the executable runs from an install
        ProgramFolderLocked // the executable's folder cannot be written
    };

    // Everything the choice depends on, gathered by forThisProgram().
    struct Situation {
        QString programDir;      // the executable's folder
        QString installedBinDir; // where installs put the executables, fixed at build time
        // A file, relative to programDir, that only an installed tree holds: it tells a tree
        // installed with another prefix from a build folder.
        QString installMarker;
        bool programDirWritable = false;
        QString documentsDir;
        QString explicitFolder; // --folder, empty when not given
    };

    static WorkingFolder choose(const Situation& situation);

    // The situation of the running program; needs a QCoreApplication.
    static Situation situationOfThisProgram(const QString& explicitFolder);

    // The converter beside the executable, else the installed one; when neither exists, the
    // one beside the executable, so that a message names the place it was looked for first.
    static QString converterPath(const QString& programDir, const QString& installedBinDir);
    // The same for the running program; needs a QCoreApplication.
    static QString converterOfThisProgram();

    const QString& path() const { return path_; }
    Reason reason() const { return reason_; }
    // Where the scratch files, the parked file and the lock go: the folder itself beside the
    // program in its build folder, as always; a private folder inside it anywhere else.
    QString scratchPath() const;

    // Creates the folder and the scratch folder when missing; fails, saying which folder and
    // why, unless both exist and the folder can be written. A scratch folder apart from the
    // folder must be the user's own: a real folder (a symbolic link there is refused, and
    // nothing where it points is touched), owned by the user, that no one else can write. In a
    // folder others can write to (mode 1777), another user could have made it first; the
    // wizard then refuses to work there rather than run the converter in a folder someone else
    // controls (a private folder elsewhere would lie on another file system, and the finished
    // file could no longer be renamed into place).
    Status makeReady() const;

private:
    WorkingFolder(QString path, Reason reason) : path_(std::move(path)), reason_(reason) {}

    QString path_;
    Reason reason_;
};
