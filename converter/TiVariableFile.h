#pragma once

#include "TargetModel.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A single-variable calculator file (".89y", ".9xy") holding one "other" variable: the bytes of a
// binary file followed by the type tag the shell looks for.
//
// Error style: every operation returns an error text, empty on success.
class TiVariableFile {
public:
    // In the calculator's RAM a variable is one heap block of at most this many bytes, holding the
    // 2-byte size word and the data.
    static constexpr std::size_t kMaxHeapBlock = 65520;
    static constexpr std::size_t kSizeWordLength = 2;
    static constexpr std::uint8_t kOtherTypeId = 0x1C;
    static constexpr std::uint8_t kOtherTag = 0xF8; // last byte of an "other" variable's data
    // Where the first byte of the wrapped binary stands in the file: the header (signature,
    // folder, comment, one variable entry, file size, A5 5A and 4 zero bytes) and the size word.
    static constexpr std::size_t kContentOffset = 88;
    static constexpr std::string_view kFolder = "main";
    static constexpr std::string_view kFileComment = "Kestrane icon database";

    // The largest binary that one variable holds with this type tag: 65,511 bytes with "icon".
    static constexpr std::size_t maxContentSize(std::string_view typeTag) {
        return kMaxHeapBlock - kSizeWordLength - (typeTag.size() + 3);
    }

    // What the variable's data holds: the size word, the content, 00, the tag, 00, F8.
    static std::vector<std::uint8_t> variableData(std::span<const std::uint8_t> content,
                                                  std::string_view typeTag);

    // Checks the variable name and type tag the command line gives.
    static std::string checkNames(std::string_view varName, std::string_view typeTag);

    // Writes the file at path, under a temporary name first, so that it never exists
    // half-written.
    static std::string write(const std::string& path, TargetModel model, std::string_view varName,
                             std::string_view typeTag, std::span<const std::uint8_t> content);

    struct Contents {
        std::string signature; // the first 8 bytes
        std::string folder;
        std::string varName;
        std::uint8_t type = 0;
        std::uint16_t storedChecksum = 0;
        std::uint16_t computedChecksum = 0;
        std::vector<std::uint8_t> data; // the variable's data, size word included
    };
    // Reads a single-variable file back through libtifiles.
    static std::string read(const std::string& path, Contents& out);
};
