/*
 * Takes and gives up the folder's lock through descriptors. acquire opens the folder once.
 * acquireIn then tries up to eight rounds: it clears anything that is not a regular file from the
 * lock's name, opens or creates the file, locks it without waiting, and checks that the name still
 * leads to the locked file. The owner writes its process number into the file. release removes the
 * file only while the name still leads to it, then closes both descriptors.
 */
#include "FolderLock.h"

#include "FileIo.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

qint64 pidIn(int fd) {
    char text[32] = {};
    const ssize_t got = pread(fd, text, sizeof text - 1, 0);
    // Reads up to 31 bytes from the start: "4321\n" gives 4321, while an empty file, "43x" or "0"
    // give 0, meaning the holder is unknown.
    if (got <= 0) {
        return 0;
    }
    char* end = nullptr;
    const long long pid = std::strtoll(text, &end, 10);
    return end != text && (*end == '\n' || *end == '\0') && pid > 0 ? pid : 0;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool writeAll(int fd, const std::string& text) {
    // The file is truncated first, so a longer number left by an earlier holder leaves no digits
    // behind.
    if (ftruncate(fd, 0) != 0) {
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put =
            pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            // A write that moves nothing would loop forever, so it is reported as a full disk.
            if (put == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

} // namespace

FolderLock::FolderLock(const QString& folder)
    : folder_(folder), path_(QDir(folder).filePath(QLatin1String(kFileName))) {}

FolderLock::~FolderLock() {
    release();
}

FolderLock::Outcome FolderLock::fail(int error) {
    failure_ = QString::fromStdString(fileio::errnoText(error));
    return Outcome::Failed;
}

FolderLock::Outcome FolderLock::acquire() {
    if (owned()) {
        return Outcome::Owned;
    }
    // Both are reset, so a Held or Failed result from an earlier call does not linger.
    holderPid_ = 0;
    failure_.clear();
    // A handle on the folder itself, which needs no right to read it.
    const int folder =
        open(QFile::encodeName(folder_).constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        return fail(errno);
    }
    const Outcome outcome = acquireIn(folder);
    if (outcome == Outcome::Owned) {
        // The folder's descriptor is kept only while the lock is owned, so release removes the
        // file from this same folder even if the path now leads elsewhere.
        folderFd_ = folder;
    } else {
        close(folder);
    }
    return outcome;
}

FolderLock::Outcome FolderLock::acquireIn(int folder) {
    // A few rounds, for a holder that removes its file between our open and our lock.
    for (int round = 0; round < 8; ++round) {
        struct stat st {};
        if (fstatat(folder, kFileName, &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode)) {
            // No wizard locks anything but a regular file, so nobody holds this one.
            if (unlinkat(folder, kFileName, S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) != 0 &&
                errno != ENOENT) {
                return fail(errno);
            }
        }
        const int fd =
            openat(folder, kFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == ELOOP || errno == EISDIR || errno == ENXIO) {
                continue; // something else took the name meanwhile
            }
            return fail(errno);
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error == EWOULDBLOCK) {
                holderPid_ = pidIn(fd);
                close(fd);
                return Outcome::Held;
            }
            close(fd);
            return fail(error);
        }
        struct stat opened {
        }, named{};
        // A holder that releases between our open and our lock unlinks the file we opened, so a
        // new round opens the current one.
        if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
            fstatat(folder, kFileName, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            !sameFile(opened, named)) {
            close(fd); // the file we locked is no longer the lock's file
            continue;
        }
        if (!writeAll(fd, std::to_string(getpid()) + "\n")) {
            const int error = errno;
            // A lock file left without its number is removed before the lock is given up.
            unlinkat(folder, kFileName, 0);
            close(fd);
            return fail(error);
        }
        fd_ = fd;
        return Outcome::Owned;
    }
    return fail(EAGAIN);
}

void FolderLock::release() {
    if (fd_ < 0) {
        return;
    }
    // Removed while still held, so that nobody locks a file that is about to vanish.
    struct stat opened {
    }, named{};
    // When the name now leads to another file, that file belongs to another wizard and stays.
    if (fstat(fd_, &opened) == 0 &&
        fstatat(folderFd_, kFileName, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(opened, named)) {
        unlinkat(folderFd_, kFileName, 0);
    }
    close(fd_);
    fd_ = -1;
    close(folderFd_);
    folderFd_ = -1;
}
