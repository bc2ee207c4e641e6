#pragma once

#include "CalcFileLayout.h"
#include "FileIo.h"
#include "Result.h"
#include "TargetModel.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A calculator file of one variable, as read from or written to disk. Reading checks the whole
// container (signature, sizes, checksum) before anything inside is trusted; writing goes
// through libtifiles and is read back and checked before it takes the file's name.
class CalcFile {
public:
    TargetModel model = TargetModel::Ti92PlusV200;
    std::string folder{calcfile::kFolder};
    std::string varName{calcfile::kVariableName};
    std::uint8_t type = calcfile::kOtherTypeId;
    std::vector<std::uint8_t> data; // the variable's data, its size word first

    bool operator==(const CalcFile&) const = default;

    // An "other" variable wrapping content: size word, content, 00, the tag, 00, F8.
    static CalcFile wrap(TargetModel model, std::string_view varName, std::string_view typeTag,
                         std::span<const std::uint8_t> content);

    // What an "other" variable wraps, between its size word and its trailer; empty when the
    // data is too short to have both.
    std::span<const std::uint8_t> content() const;

    // The model a file's name promises by its extension (.89y; .9xy or the Voyage 200's
    // .v2y; in any case); empty when
    // it names none.
    static std::optional<TargetModel> modelOfName(std::string_view path);

    // The model a signature names; an error when it names none.
    static Result<TargetModel> modelOfSignature(std::span<const std::uint8_t> image);

    // Checks a file's bytes. Errors are predicates to follow the file's name ("is damaged: its
    // checksum does not match").
    static Result<CalcFile> parse(std::span<const std::uint8_t> image);
    // Reads and checks a file; a FIFO, a device or an oversized file is refused at once.
    static Result<CalcFile> read(const std::string& path);
    // The file's bytes as reading gives them, bounded in size and checked for nothing else.
    static Result<std::vector<std::uint8_t>> readBytes(const std::string& path);

    // A variable or folder name the calculator takes: 1 to 8 characters, a letter, then
    // letters, digits or _. The error says so of "the " + what.
    static Status checkName(std::string_view name, std::string_view what = "variable name");
    // A variable name as the calculator compares names, without regard to case: A to Z and the
    // accented capitals of its character set (those of Latin-1, À to Þ less ×) made small.
    static std::string foldedName(std::string_view name);
    // A variable name checkName takes and a type tag of 1 to 4 printable characters.
    static Status checkNames(std::string_view varName, std::string_view typeTag);

    // Writes the file at path, whole or not at all. Errors name the file.
    Status write(const std::string& path, fileio::Existing existing) const;
};
