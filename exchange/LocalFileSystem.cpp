/*
 * Implements FileSystem on the real disk. Each QString path is turned back into the file name's
 * own bytes by toStdString. Reads and whole-file writes then go through the fileio helpers, while
 * renames and removals call the C library and system directly. A failing rename reports errno's
 * text, and instance() hands out one shared object.
 */
#include "LocalFileSystem.h"

#include "FileIo.h"
#include "QtStrings.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdio.h>

namespace {

// toStdString returns bytes that toQString kept as lone surrogates, so a name that is not UTF-8
// still reaches the same file.
std::string local(const QString& path) {
    return toStdString(path);
}

} // namespace

bool LocalFileSystem::exists(const QString& path) const {
    // A dangling symlink still takes the name.
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

// A function-local static: built on the first call and shared by every caller after it.
LocalFileSystem& LocalFileSystem::instance() {
    static LocalFileSystem disk;
    return disk;
}

Result<std::vector<std::uint8_t>> LocalFileSystem::readFile(const QString& path,
                                                            std::size_t maxBytes) const {
    return fileio::readRegularFile(local(path), maxBytes);
}

Status LocalFileSystem::writeFile(const QString& path, std::span<const std::uint8_t> bytes) {
    return fileio::writeFileAtomically(local(path), bytes, fileio::Existing::Replace);
}

// Like writeFile, but with Durability::Scratch, for pictures that need not be synced to the disk.
Status LocalFileSystem::writeScratchFile(const QString& path, std::span<const std::uint8_t> bytes) {
    return fileio::writeFileAtomically(local(path), bytes, fileio::Existing::Replace,
                                       fileio::Durability::Scratch);
}

Status LocalFileSystem::rename(const QString& from, const QString& to) {
    // The system's rename replaces the target in one step; QFile::rename refuses to.
    if (std::rename(local(from).c_str(), local(to).c_str()) != 0) {
        return failure(fileio::errnoText(errno));
    }
    return {};
}

// RENAME_NOREPLACE makes the call fail instead of replacing when to exists, in the same step as
// the rename. AT_FDCWD takes relative paths from the working directory.
Status LocalFileSystem::renameIfFree(const QString& from, const QString& to) {
    if (renameat2(AT_FDCWD, local(from).c_str(), AT_FDCWD, local(to).c_str(), RENAME_NOREPLACE) !=
        0) {
        return failure(fileio::errnoText(errno));
    }
    return {};
}

bool LocalFileSystem::remove(const QString& path) {
    // True only when the name was removed; the reason for a failure is dropped.
    return std::remove(local(path).c_str()) == 0;
}
