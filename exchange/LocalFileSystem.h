#pragma once

#include "FileSystem.h"

// The real disk, with whole-file writes that never follow a planted symlink.
class LocalFileSystem : public FileSystem {
public:
    bool exists(const QString& path) const override;
    Result<std::vector<std::uint8_t>> readFile(const QString& path,
                                               std::size_t maxBytes) const override;
    Status writeFile(const QString& path, std::span<const std::uint8_t> bytes) override;
    Status writeScratchFile(const QString& path, std::span<const std::uint8_t> bytes) override;

    // One for whoever needs the real disk and was given no seam.
    static LocalFileSystem& instance();
    Status rename(const QString& from, const QString& to) override;
    Status renameIfFree(const QString& from, const QString& to) override;
    bool remove(const QString& path) override;
};
