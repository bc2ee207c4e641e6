#pragma once

#include <QString>

// One wizard per folder: an advisory lock (flock) on a file in the folder, held from start-up to
// the end of the run. The system drops the lock when its holder dies, so whatever a power cut
// or a crash left behind (an empty file, garbage, even a folder of that name) is free to take
// over. The file keeps the holder's process number for the message a second wizard shows. The
// folder is opened without following a link and the file is made, checked and removed through
// that handle, so a symbolic link in the folder's place leads nowhere.
class FolderLock {
public:
    static constexpr const char* kFileName = ".ksicons-wizard.lock";

    enum class Outcome { Owned, Held, Failed };

    // The lock of folder; nothing happens until acquire().
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock unless a live process holds it. On Held, holderPid() names that process
    // when the file tells it; on Failed, failure() is the system's reason.
    Outcome acquire();
    // Gives the lock up and removes its file; nothing when not owned.
    void release();

    bool owned() const { return fd_ >= 0; }
    const QString& filePath() const { return path_; }
    qint64 holderPid() const { return holderPid_; }
    const QString& failure() const { return failure_; }

private:
    Outcome fail(int error);
    // acquire() in the folder opened as folder.
    Outcome acquireIn(int folder);

    QString folder_;
    QString path_;
    int folderFd_ = -1; // while owned
    int fd_ = -1;
    qint64 holderPid_ = 0;
    QString failure_;
};
