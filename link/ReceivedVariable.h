#pragma once

#include "CalcFile.h"
#include "FileIo.h"

#include "CalculatorModel.h"
#include "Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Turns a variable received from the calculator back into a database file. The calculator
// answers with its own type byte and no file comment, so the file is rewritten by our own
// writer: type 0x1C and our comment, exactly as "Create!" makes it.
class ReceivedVariable {
public:
    // data is the variable as it travelled: size word, content, 00, type tag, 00, F8. A
    // variable of another shape is no database (FailureKind::NotADatabase).
    static Result<CalcFile> file(TargetModel family, std::string_view name,
                                 std::span<const std::uint8_t> data);
    // The same, written at path. With Existing::Keep a file at path is never replaced.
    static Status write(const std::string& path, CalculatorModel model, std::string_view name,
                        std::span<const std::uint8_t> data,
                        fileio::Existing existing = fileio::Existing::Replace);
};
