#pragma once

#include "CalculatorLink.h"
#include "CheckedVariableFile.h"
#include "Result.h"
#include "TargetModel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The programs a calculator holds, or calculator files hold: TI-BASIC programs and functions and
// assembly programs, the variables an icon stands for. The companion's `programs` and the
// wizard's dialog list them from here; plain C++, as the link.
enum class ProgramKind { BasicProgram, Function, Assembly };

struct CalculatorProgram {
    std::string folder; // in the calculator's own character set, as it spells it
    std::string name;
    ProgramKind kind = ProgramKind::BasicProgram;
    std::uint32_t size = 0; // bytes of its data, size word included, as the calculator lists it

    bool operator==(const CalculatorProgram&) const = default;
};

class ProgramListing {
public:
    // The kind of a variable of this type (the TI-89's and the TI-92 Plus's numbers, which are
    // the same), empty when it is no program.
    static std::optional<ProgramKind> kindOf(std::uint8_t type);
    // "program", "function", "assembly", as the companion prints them.
    static std::string_view kindName(ProgramKind kind);

    // The programs among a calculator's variables, sorted.
    static std::vector<CalculatorProgram> among(const std::vector<RemoteVariable>& variables);

    // Reads the calculator's variables through link and keeps the programs, sorted.
    static Result<std::vector<CalculatorProgram>> onCalculator(CalculatorLink& link);

    // The programs in one calculator file, a single variable (.89p, .89f, .89z, .9xp, ...) or a
    // group (.89g, .9xg, .v2g), read with libtifiles, and the family the file is for. Errors
    // are predicates to follow the file's name ("is damaged: ...").
    struct FilePrograms {
        TargetModel family = TargetModel::Ti89;
        std::vector<CalculatorProgram> programs;
    };
    static Result<FilePrograms> inFile(const std::string& path);
    // The same of a file opened and checked already.
    static Result<FilePrograms> inFile(const CheckedVariableFile& file);

    // By folder, then by name, as the calculator compares names: without regard to case.
    static void sort(std::vector<CalculatorProgram>& programs);
};
