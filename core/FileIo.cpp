#include "FileIo.h"

#include "TemporaryFiles.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <set>
#include <sys/random.h>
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

// A temporary given up: removed, and no longer one a signal must remove.
void discard(const std::string& temporary) {
    std::remove(temporary.c_str());
    TemporaryFiles::forget(temporary);
}

// A seam for the tests of a signal in the middle of a write (a disk slow to flush): with
// KSICONS_TEST_HOLD_FD=N in the environment, a write whose temporaries are made and about to be
// flushed says "held" on descriptor N (a socket the test holds), then waits until the test closes
// it, so that the test signals the program at that very point instead of racing it. Without the
// variable, as in every normal run, it does nothing.
void holdBeforeFlushWhenTested() {
    const char* given = std::getenv("KSICONS_TEST_HOLD_FD");
    if (given == nullptr) {
        return;
    }
    char* end = nullptr;
    const long fd = std::strtol(given, &end, 10);
    if (end == given || *end != '\0' || fd < 0 || fd > INT_MAX) {
        return;
    }
    static constexpr char kHeld[] = "held\n";
    if (write(static_cast<int>(fd), kHeld, sizeof kHeld - 1) != sizeof kHeld - 1) {
        return;
    }
    char byte = 0;
    for (;;) {
        const ssize_t got = read(static_cast<int>(fd), &byte, 1);
        if (got == 0 || (got < 0 && errno != EINTR)) {
            return;
        }
    }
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

// A generator for temporary names, seeded by the system once per thread: a name taken meanwhile
// (by chance or on purpose) is only skipped, since the file is created exclusively.
std::uint64_t nextRandom() {
    thread_local std::uint64_t state = [] {
        std::uint64_t seed = 0;
        if (getrandom(&seed, sizeof seed, GRND_NONBLOCK) != sizeof seed) {
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            seed = static_cast<std::uint64_t>(now.tv_nsec) ^
                   static_cast<std::uint64_t>(now.tv_sec) << 30 ^
                   static_cast<std::uint64_t>(getpid()) << 20;
        }
        return seed;
    }();
    // splitmix64
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

struct OpenTemporary {
    std::string name;
    int fd;
};

// A new empty file beside path, open for writing. It is created with mode 0666 so that the
// system gives it the permissions any new file gets there (the umask, or the folder's default
// ACL): nothing to read from /proc or change with fchmod afterwards.
Result<OpenTemporary> openTemporaryBeside(const std::string& path) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr std::uint64_t kLetterCount = sizeof kLetters - 1;
    constexpr int kAttempts = 100;
    std::string name = temporaryPattern(path);
    const std::size_t random = name.size() - (kTemporarySuffixLength - 1);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::uint64_t bits = nextRandom();
        for (std::size_t i = random; i < name.size(); ++i) {
            name[i] = kLetters[bits % kLetterCount];
            bits /= kLetterCount;
        }
        TemporaryFiles::add(name);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return OpenTemporary{std::move(name), fd};
        }
        const int error = errno;
        TemporaryFiles::forget(name);
        if (error != EEXIST) {
            return writeFailure(error);
        }
    }
    return writeFailure(EEXIST);
}

// Writes bytes to a new temporary file beside path, on one descriptor opened once: with sync,
// the data is on the disk before the file is closed. Returns its name.
Result<std::string> writeTemporary(const std::string& path, std::span<const std::uint8_t> bytes,
                                   bool sync) {
    Result<OpenTemporary> temporary = openTemporaryBeside(path);
    if (!temporary) {
        return failure(temporary.error());
    }
    const int fd = temporary->fd;
    const auto fail = [&temporary, fd](int error) {
        close(fd);
        discard(temporary->name);
        return writeFailure(error);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return fail(put < 0 ? errno : ENOSPC);
        }
        done += static_cast<std::size_t>(put);
    }
    if (sync) {
        holdBeforeFlushWhenTested();
        if (fsync(fd) != 0) {
            return fail(errno);
        }
    }
    if (close(fd) != 0) {
        const int error = errno;
        discard(temporary->name);
        return writeFailure(error);
    }
    return std::move(temporary->name);
}

// Renames a written (and, when Synced, flushed) temporary onto path, then makes the rename
// durable; the temporary is removed on failure.
Status renameTemporary(const std::string& temporary, const std::string& path, Existing existing,
                       Durability durability) {
    if (renameOnto(temporary, path, existing) != 0) {
        const int error = errno;
        discard(temporary);
        return writeFailure(error);
    }
    TemporaryFiles::forget(temporary);
    if (durability == Durability::Synced) {
        syncFolder(path);
    }
    return {};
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
    Result<OpenTemporary> temporary = openTemporaryBeside(path);
    if (!temporary) {
        return failure(temporary.error());
    }
    close(temporary->fd);
    return std::move(temporary->name);
}

void discardTemporary(const std::string& temporary) {
    discard(temporary);
}

Status commitTemporary(const std::string& temporary, const std::string& path, Existing existing,
                       Durability durability) {
    if (durability == Durability::Synced) {
        holdBeforeFlushWhenTested();
        const int fd = open(temporary.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        const bool synced = fd >= 0 && fsync(fd) == 0;
        const int syncError = errno;
        if (fd >= 0) {
            close(fd);
        }
        if (!synced) {
            discard(temporary);
            return writeFailure(syncError);
        }
    }
    return renameTemporary(temporary, path, existing, durability);
}

Status writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                           Existing existing, Durability durability) {
    const Result<std::string> temporary =
        writeTemporary(path, bytes, durability == Durability::Synced);
    if (!temporary) {
        return failure(temporary.error());
    }
    return renameTemporary(*temporary, path, existing, durability);
}

Status writeFilesAtomically(std::span<const FileToWrite> files, Existing existing) {
    return writeFilesAtomically(
        files.size(), [files](std::size_t i) { return files[i]; }, existing);
}

Status writeFilesAtomically(std::size_t count,
                            const std::function<FileToWrite(std::size_t)>& fileAt,
                            Existing existing) {
    std::vector<std::string> paths;
    std::vector<std::string> temporaries;
    paths.reserve(count);
    temporaries.reserve(count);
    const auto removeFrom = [&temporaries](std::size_t first) {
        for (std::size_t i = first; i < temporaries.size(); ++i) {
            discard(temporaries[i]);
        }
    };
    const auto cannotWrite = [](const std::string& path, const std::string& why) {
        return failure("cannot write " + path + ": " + why);
    };
    std::set<std::string> folders;
    for (std::size_t i = 0; i < count; ++i) {
        FileToWrite file = fileAt(i);
        const Result<std::string> temporary = writeTemporary(file.path, file.bytes, false);
        if (!temporary) {
            removeFrom(0);
            return cannotWrite(file.path, temporary.error());
        }
        temporaries.push_back(*temporary);
        folders.insert(folderOf(file.path));
        paths.push_back(std::move(file.path));
    }
    // One flush of the file system for the whole batch: on ext4 the files' data goes out with one
    // journal commit, where an fdatasync per file commits once per file, many times slower for
    // hundreds of small files.
    holdBeforeFlushWhenTested();
    for (const std::string& folder : folders) {
        if (const Status synced = syncFileSystemOf(folder); !synced) {
            removeFrom(0);
            return cannotWrite(paths.front(), synced.error());
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (renameOnto(temporaries[i], paths[i], existing) != 0) {
            const int error = errno;
            removeFrom(i);
            return cannotWrite(paths[i], errnoText(error));
        }
        TemporaryFiles::forget(temporaries[i]);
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
