#pragma once

#include "Result.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// Reading and writing whole files so that nothing hangs, nothing is half-written and no planted
// symlink redirects a write.
namespace fileio {

// What a temporary name adds to its target's: a dot and six random characters. A cleanup that
// finds such leftovers of a write cut short knows them by it.
constexpr std::size_t kTemporarySuffixLength = 7;

// The system's text for an errno value.
std::string errnoText(int error);

// Reads a whole regular file of at most maxBytes bytes. It opens without blocking and refuses
// anything but a regular file, so a FIFO or a device never hangs the program or fills memory.
// Its errors are predicates for the caller to put behind the file's name: "cannot be opened:
// ...", "is not a regular file", "is larger than ... bytes", "cannot be read: ...".
Result<std::vector<std::uint8_t>> readRegularFile(const std::string& path, std::size_t maxBytes);

enum class Existing { Replace, Keep };
// Whether the data must be on the disk before the file takes its name: always for the user's
// files; scratch files that die with the program can skip the cost.
enum class Durability { Synced, Scratch };

// Writes bytes as path, whole or not at all: under a new temporary name beside it, written,
// synced and closed with every step checked, then renamed onto path. Whatever stood at path
// (a symlink too) is replaced, never written through; with Existing::Keep it is not replaced
// at all. On failure path is as it was. Errors are the system's reason alone ("No space left on
// device"), for the caller to say which file it was writing.
Status writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                           Existing existing, Durability durability = Durability::Synced);

// One file of a batch for writeFilesAtomically.
struct FileToWrite {
    std::string path;
    std::span<const std::uint8_t> bytes;
};

// Writes each file as writeFileAtomically does, with one flush for the whole batch: every file
// is written under its temporary name, all of them are flushed together, and only then renamed
// one by one, the folders synced once at the end. A failure before the renames leaves every
// path as it was; a rename that fails stops the batch there (the files before it are whole and
// in place) and removes the temporaries left. The error is a sentence naming the file.
Status writeFilesAtomically(std::span<const FileToWrite> files, Existing existing);

// The same for count files made one at a time: fileAt(i) gives file i, whose bytes need to last
// only until the next call, so that a batch of many files needs the memory of one.
Status writeFilesAtomically(std::size_t count,
                            const std::function<FileToWrite(std::size_t)>& fileAt,
                            Existing existing);

// Whether anything stands at path, a dangling symlink included: what a writer must not replace
// without being told to.
bool isTaken(const std::string& path);

// Creates the folder path and every missing folder above it. Errors are the system's reason.
Status makeFolders(const std::string& path);

// For writers that insist on a file name of their own: a new empty file beside path, with the
// permissions a new file gets, whose name is returned. Like every temporary here it is noted in
// TemporaryFiles until commitTemporary or discardTemporary.
Result<std::string> createTemporaryBeside(const std::string& path);

// Removes a temporary that will not be committed.
void discardTemporary(const std::string& temporary);

// Syncs the temporary file and renames it onto path as writeFileAtomically does; the temporary
// file is removed on failure. Errors as for writeFileAtomically.
Status commitTemporary(const std::string& temporary, const std::string& path, Existing existing,
                       Durability durability = Durability::Synced);

} // namespace fileio
