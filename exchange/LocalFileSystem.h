#pragma once

#include "FileSystem.h"

// The real disk, with whole-file writes that never follow a planted symlink.
class LocalFileSystem : public FileSystem {
public:
    bool exists(const QString& path) const override;
    Status writeFile(const QString& path, std::span<const std::uint8_t> bytes) override;
    Status rename(const QString& from, const QString& to) override;
    Status renameIfFree(const QString& from, const QString& to) override;
    bool remove(const QString& path) override;
};
