#pragma once

#include "Result.h"

#include <QString>

#include <cstdint>
#include <span>

// The file operations "Create!" is made of, behind one seam so that every failure can be
// provoked in a test. Errors are the system's reason alone; callers say which file it was.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool exists(const QString& path) const = 0;
    // Writes the whole file or leaves the old one as it was.
    virtual Status writeFile(const QString& path, std::span<const std::uint8_t> bytes) = 0;
    // Renames from onto to, replacing what is there.
    virtual Status rename(const QString& from, const QString& to) = 0;
    // Renames only when to is free; never replaces anything.
    virtual Status renameIfFree(const QString& from, const QString& to) = 0;
    virtual bool remove(const QString& path) = 0;
};
