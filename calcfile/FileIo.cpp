/*
 * Reads a regular file up to a size limit, and writes files atomically. writeFileAtomically makes
 * a uniquely named temporary beside the target and fills it, then commitTemporary renames it onto
 * the target. With Existing::Keep the rename refuses an existing target; with Replace it
 * overwrites it. With Durability::Synced the temporary's contents are flushed before the rename
 * and its folder after it. Each failure after the temporary exists removes it, so a failed write
 * leaves no temporary behind, and every error comes back as a failure carrying strerror text.
 */
#include "FileIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {

namespace {

// Gives the folder of path for the folder sync: "a/b" gives "a", "/x" gives "/", and a bare "x"
// gives ".", the current folder.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The failure text is the error's description alone, with none of the "cannot be read" prefixes
// that readRegularFile adds.
Failure writeFailure(int error) {
    return failure(errnoText(error));
}

// A rename that lands only when the name is free, when asked to keep what is there.
int renameOnto(const std::string& from, const std::string& to, Existing existing) {
    // On POSIX, std::rename replaces an existing target in one step.
    if (existing == Existing::Replace) {
        return std::rename(from.c_str(), to.c_str());
    }
    // RENAME_NOREPLACE makes the call fail with EEXIST when to already exists, so no separate
    // check can race with the rename.
    return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

void syncFolder(const std::string& path) {
    // Makes the rename itself durable; a folder that cannot be opened for this is no failure.
    const int fd = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// The process's umask, read without changing it: umask() can only be read by setting it, which
// would give files another thread creates meanwhile the wrong permissions.
mode_t currentUmask() {
    // The kernel reports the mask as an octal "Umask:" line. If the file cannot be opened or has
    // no such line, 022 is assumed. "e" opens it close-on-exec.
    std::FILE* status = std::fopen("/proc/self/status", "re");
    mode_t mask = 022;
    if (status != nullptr) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            unsigned value = 0;
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value);
                break;
            }
        }
        std::fclose(status);
    }
    return mask;
}

} // namespace

std::string errnoText(int error) {
    return std::strerror(error);
}

Result<std::vector<std::uint8_t>> readRegularFile(const std::string& path, std::size_t maxBytes) {
    // O_NONBLOCK keeps the open from waiting on a FIFO or device before fstat can reject it.
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return failure("cannot be opened: " + errnoText(errno));
    }
    // Closes fd on every return below, failures included.
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return failure("cannot be read: " + errnoText(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return failure("is not a regular file");
    }
    // Checked before allocating, so an oversized file is refused without a buffer of its size.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        return failure("is larger than " + std::to_string(maxBytes) + " bytes");
    }
    // The size may change while reading; one byte past the limit tells a file grown too large.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
        // A full buffer means the file outgrew its stat size. The buffer doubles, capped at
        // maxBytes + 1: with maxBytes 100 and a stat size of 10 it goes 11, 22, 44, 88, 101, and
        // filling 101 bytes fails here.
        if (done == bytes.size()) {
            if (bytes.size() > maxBytes) {
                return failure("is larger than " + std::to_string(maxBytes) + " bytes");
            }
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
        }
        const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return failure("cannot be read: " + errnoText(errno));
        }
        // End of file. done is the real length, which may be less than the stat size.
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    if (done > maxBytes) {
        return failure("is larger than " + std::to_string(maxBytes) + " bytes");
    }
    bytes.resize(done);
    return bytes;
}

Result<std::string> createTemporaryBeside(const std::string& path) {
    // mkostemp replaces the six X's in place. The temporary sits in the target's folder, so the
    // later rename stays within one file system.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return writeFailure(errno);
    }
    // mkstemp makes the file private; give it the permissions a plain new file gets.
    fchmod(fd, 0666 & ~currentUmask());
    // Only the name is returned. The file is reopened for writing, and the caller must remove it
    // on failure.
    close(fd);
    return temporary;
}

Status commitTemporary(const std::string& temporary, const std::string& path, Existing existing,
                       Durability durability) {
    // The contents are flushed before the rename, so the target's name never points at data that
    // has not reached the disk.
    if (durability == Durability::Synced) {
        const int fd = open(temporary.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        const bool synced = fd >= 0 && fsync(fd) == 0;
        // errno is saved before close can change it.
        const int syncError = errno;
        if (fd >= 0) {
            close(fd);
        }
        if (!synced) {
            std::remove(temporary.c_str());
            return writeFailure(syncError);
        }
    }
    // On failure the temporary is removed and the rename's error is returned, for example EEXIST
    // under Existing::Keep.
    if (renameOnto(temporary, path, existing) != 0) {
        const int error = errno;
        std::remove(temporary.c_str());
        return writeFailure(error);
    }
    if (durability == Durability::Synced) {
        // This comes after the rename because it is the folder's new entry that must be made
        // durable.
        syncFolder(path);
    }
    return {};
}

Status writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                           Existing existing, Durability durability) {
    Result<std::string> temporary = createTemporaryBeside(path);
    if (!temporary) {
        return failure(temporary.error());
    }
    // The name was just created empty. O_NOFOLLOW refuses the open if a symbolic link now stands
    // in its place.
    const int fd = open(temporary->c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        const int error = errno;
        std::remove(temporary->c_str());
        return writeFailure(error);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        // An interrupted write is retried, and a short write continues from done.
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            // A write of zero bytes sets no errno, so it is reported as no space.
            const int error = put < 0 ? errno : ENOSPC;
            close(fd);
            std::remove(temporary->c_str());
            return writeFailure(error);
        }
        done += static_cast<std::size_t>(put);
    }
    // close can report a write error deferred by the file system; in that case the file is not
    // committed.
    if (close(fd) != 0) {
        const int error = errno;
        std::remove(temporary->c_str());
        return writeFailure(error);
    }
    // commitTemporary removes the temporary itself on any failure.
    return commitTemporary(*temporary, path, existing, durability);
}

} // namespace fileio
