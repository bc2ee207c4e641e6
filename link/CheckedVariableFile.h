#pragma once

#include "Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A calculator variable or group file as libtifiles may read it. libtifiles opens a file by its
// name, with a blocking fopen, and sizes each entry of a group by the offset of the entry after
// it, a folder's included: a file swapped for a FIFO after it was checked hangs it, and a table
// whose entries all reach to the file's end makes it allocate the file's size once per entry.
// So the file is opened once, without blocking, as a regular file, its table is checked against
// its size, and libtifiles reads that very file: through a link of our own to the open
// descriptor (/proc/self/fd/N), named with the file's extension, which libtifiles goes by.
class CheckedVariableFile {
public:
    // Reads path (at most maxBytes) and checks it. Errors are predicates to follow the file's
    // name: those of fileio::readRegularFile, and "is not a calculator variable or group file, or
    // is damaged: ..." for a table of entries that does not fit the file.
    static Result<CheckedVariableFile> open(const std::string& path, std::size_t maxBytes);

    // Whether the table of entries of a TI-89, TI-92 or TI-92 Plus / Voyage 200 file fits its
    // bytes: every variable's data within the file, after its own offset, and all of them
    // together no more than the file holds. Files of other calculators pass as they are.
    // Errors are predicates, as open's.
    static Status checkEntries(std::span<const std::uint8_t> bytes);

    CheckedVariableFile(CheckedVariableFile&& other) noexcept;
    CheckedVariableFile& operator=(CheckedVariableFile&&) = delete;
    CheckedVariableFile(const CheckedVariableFile&) = delete;
    CheckedVariableFile& operator=(const CheckedVariableFile&) = delete;
    ~CheckedVariableFile();

    // The name for libtifiles: the link to the file opened, with its own extension.
    const std::string& readablePath() const { return linkPath_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    CheckedVariableFile(int fd, std::vector<std::uint8_t> bytes, std::string folder,
                        std::string linkPath)
        : fd_(fd), bytes_(std::move(bytes)), folder_(std::move(folder)),
          linkPath_(std::move(linkPath)) {}

    int fd_;
    std::vector<std::uint8_t> bytes_;
    std::string folder_; // the private folder that holds the link
    std::string linkPath_;
};
