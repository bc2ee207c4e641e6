#include "FileIo.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {

namespace {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

Failure writeFailure(int error) {
    return failure(errnoText(error));
}

// A rename that lands only when the name is free, when asked to keep what is there.
int renameOnto(const std::string& from, const std::string& to, Existing existing) {
    if (existing == Existing::Replace) {
        return std::rename(from.c_str(), to.c_str());
    }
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

// The target's name and a random suffix, beside it; a name too long to take the suffix is cut,
// so that any name the file system takes can be written.
std::string temporaryPattern(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t room = NAME_MAX - kTemporarySuffixLength;
    const std::size_t kept = std::min(path.size() - nameStart, room);
    return path.substr(0, nameStart + kept) + ".XXXXXX";
}

// Writes bytes to a new temporary file beside path and closes it, unsynced; returns its name.
Result<std::string> writeTemporary(const std::string& path, std::span<const std::uint8_t> bytes) {
    Result<std::string> temporary = createTemporaryBeside(path);
    if (!temporary) {
        return failure(temporary.error());
    }
    const int fd = open(temporary->c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        const int error = errno;
        std::remove(temporary->c_str());
        return writeFailure(error);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            const int error = put < 0 ? errno : ENOSPC;
            close(fd);
            std::remove(temporary->c_str());
            return writeFailure(error);
        }
        done += static_cast<std::size_t>(put);
    }
    if (close(fd) != 0) {
        const int error = errno;
        std::remove(temporary->c_str());
        return writeFailure(error);
    }
    return temporary;
}

// Flushes the file system that holds folder: one call for every file a batch wrote there.
Status syncFileSystemOf(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return writeFailure(errno);
    }
    const bool synced = syncfs(fd) == 0;
    const int error = errno;
    close(fd);
    return synced ? Status{} : writeFailure(error);
}

// The process's umask, read without changing it: umask() can only be read by setting it, which
// would give files another thread creates meanwhile the wrong permissions.
mode_t currentUmask() {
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
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return failure("cannot be opened: " + errnoText(errno), FailureKind::Unreadable);
    }
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return failure("cannot be read: " + errnoText(errno), FailureKind::Unreadable);
    }
    if (!S_ISREG(info.st_mode)) {
        return failure("is not a regular file", FailureKind::NotARegularFile);
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        return failure("is larger than " + std::to_string(maxBytes) + " bytes",
                       FailureKind::TooLarge);
    }
    // The size may change while reading; one byte past the limit tells a file grown too large.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (bytes.size() > maxBytes) {
                return failure("is larger than " + std::to_string(maxBytes) + " bytes",
                               FailureKind::TooLarge);
            }
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
        }
        const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return failure("cannot be read: " + errnoText(errno), FailureKind::Unreadable);
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    if (done > maxBytes) {
        return failure("is larger than " + std::to_string(maxBytes) + " bytes",
                       FailureKind::TooLarge);
    }
    bytes.resize(done);
    return bytes;
}

Result<std::string> createTemporaryBeside(const std::string& path) {
    std::string temporary = temporaryPattern(path);
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return writeFailure(errno);
    }
    // mkstemp makes the file private; give it the permissions a plain new file gets.
    fchmod(fd, 0666 & ~currentUmask());
    close(fd);
    return temporary;
}

Status commitTemporary(const std::string& temporary, const std::string& path, Existing existing,
                       Durability durability) {
    if (durability == Durability::Synced) {
        const int fd = open(temporary.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        const bool synced = fd >= 0 && fsync(fd) == 0;
        const int syncError = errno;
        if (fd >= 0) {
            close(fd);
        }
        if (!synced) {
            std::remove(temporary.c_str());
            return writeFailure(syncError);
        }
    }
    if (renameOnto(temporary, path, existing) != 0) {
        const int error = errno;
        std::remove(temporary.c_str());
        return writeFailure(error);
    }
    if (durability == Durability::Synced) {
        syncFolder(path);
    }
    return {};
}

Status writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                           Existing existing, Durability durability) {
    const Result<std::string> temporary = writeTemporary(path, bytes);
    if (!temporary) {
        return failure(temporary.error());
    }
    return commitTemporary(*temporary, path, existing, durability);
}

Status writeFilesAtomically(std::span<const FileToWrite> files, Existing existing) {
    std::vector<std::string> temporaries;
    const auto removeFrom = [&temporaries](std::size_t first) {
        for (std::size_t i = first; i < temporaries.size(); ++i) {
            std::remove(temporaries[i].c_str());
        }
    };
    const auto cannotWrite = [](const std::string& path, const std::string& why) {
        return failure("cannot write " + path + ": " + why);
    };
    std::set<std::string> folders;
    for (const FileToWrite& file : files) {
        const Result<std::string> temporary = writeTemporary(file.path, file.bytes);
        if (!temporary) {
            removeFrom(0);
            return cannotWrite(file.path, temporary.error());
        }
        temporaries.push_back(*temporary);
        folders.insert(folderOf(file.path));
    }
    for (const std::string& folder : folders) {
        if (const Status synced = syncFileSystemOf(folder); !synced) {
            removeFrom(0);
            return cannotWrite(files.front().path, synced.error());
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (renameOnto(temporaries[i], files[i].path, existing) != 0) {
            const int error = errno;
            removeFrom(i);
            return cannotWrite(files[i].path, errnoText(error));
        }
    }
    for (const std::string& folder : folders) {
        syncFolder(folder + "/");
    }
    return {};
}

bool isTaken(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

Status makeFolders(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        return S_ISDIR(info.st_mode) ? Status{} : writeFailure(ENOTDIR);
    }
    const std::string parent = folderOf(path);
    if (parent != path && parent != "." && parent != "/") {
        if (const Status made = makeFolders(parent); !made) {
            return made;
        }
    }
    if (mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
        return writeFailure(errno);
    }
    return {};
}

} // namespace fileio
