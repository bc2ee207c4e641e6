#pragma once

#include "Result.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The file operations of the wizard's work (creating, reading back, its scratch pictures and
// their cleanup), behind one seam so that every failure can be provoked in a test. Errors are
// the system's reason alone; callers say which file it was.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool exists(const QString& path) const = 0;
    // Reads a whole regular file of at most maxBytes bytes; a FIFO or a device is refused,
    // never waited on. Errors are predicates: "cannot be opened: ...", "is not a regular file".
    virtual Result<std::vector<std::uint8_t>> readFile(const QString& path,
                                                       std::size_t maxBytes) const = 0;
    // Writes the whole file or leaves the old one as it was.
    virtual Status writeFile(const QString& path, std::span<const std::uint8_t> bytes) = 0;
    // The same for a scratch file the program can make again: no wait for the disk.
    virtual Status writeScratchFile(const QString& path, std::span<const std::uint8_t> bytes) = 0;
    // Renames from onto to, replacing what is there.
    virtual Status rename(const QString& from, const QString& to) = 0;
    // Renames only when to is free; never replaces anything.
    virtual Status renameIfFree(const QString& from, const QString& to) = 0;
    virtual bool remove(const QString& path) = 0;
};
