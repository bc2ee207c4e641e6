/*
 * Picks the programs, functions and assembly programs out of a calculator's variables or out of a
 * calculator file, and sorts them by folder, then name, without regard to case. onCalculator lists
 * the link's variables and filters them through among. inFile(path) opens and checks the file
 * first. inFile(file) then lets libtifiles read it through the checked file's link, maps its model
 * to a family, keeps the program entries and frees what libtifiles made.
 */
#include "ProgramListing.h"

#include "CalcFile.h"
#include "CheckedVariableFile.h"

#include <ticalcs.h>

#include <algorithm>
#include <tuple>

namespace {

// The variable types of programs, the TI-89's and the TI-92 Plus's alike (types89.h).
constexpr std::uint8_t kBasicProgramType = 0x12;
constexpr std::uint8_t kFunctionType = 0x13;
constexpr std::uint8_t kAssemblyType = 0x21;

// A group file may hold a whole calculator's memory, archive included; read with no more than
// that, and without blocking (libtifiles's own fopen would wait forever on a FIFO).
constexpr std::size_t kMaxGroupFile = 4 * 1024 * 1024;

} // namespace

std::optional<ProgramKind> ProgramListing::kindOf(std::uint8_t type) {
    switch (type) {
    case kBasicProgramType:
        return ProgramKind::BasicProgram;
    case kFunctionType:
        return ProgramKind::Function;
    case kAssemblyType:
        return ProgramKind::Assembly;
    default:
        return std::nullopt;
    }
}

std::string_view ProgramListing::kindName(ProgramKind kind) {
    switch (kind) {
    case ProgramKind::BasicProgram:
        return "program";
    case ProgramKind::Function:
        return "function";
    case ProgramKind::Assembly:
        return "assembly";
    }
    // Reached only for a value outside the three enumerators, which then reads as a program.
    return "program";
}

void ProgramListing::sort(std::vector<CalculatorProgram>& programs) {
    // Stable, so entries whose folded folder and name are equal, such as MAIN\A and main\a, keep
    // the order they were listed in.
    std::stable_sort(
        programs.begin(), programs.end(),
        [](const CalculatorProgram& a, const CalculatorProgram& b) {
            return std::tuple(CalcFile::foldedName(a.folder), CalcFile::foldedName(a.name)) <
                   std::tuple(CalcFile::foldedName(b.folder), CalcFile::foldedName(b.name));
        });
}

std::vector<CalculatorProgram> ProgramListing::among(const std::vector<RemoteVariable>& variables) {
    std::vector<CalculatorProgram> programs;
    for (const RemoteVariable& v : variables) {
        if (const std::optional<ProgramKind> kind = kindOf(v.type)) {
            // The size is kept as listed, size word included.
            programs.push_back({v.folder, v.name, *kind, v.size});
        }
    }
    sort(programs);
    return programs;
}

Result<std::vector<CalculatorProgram>> ProgramListing::onCalculator(CalculatorLink& link) {
    Result<std::vector<RemoteVariable>> listed = link.list();
    if (!listed) {
        return listed.failure();
    }
    return among(*listed);
}

Result<ProgramListing::FilePrograms> ProgramListing::inFile(const std::string& path) {
    const Result<CheckedVariableFile> file = CheckedVariableFile::open(path, kMaxGroupFile);
    if (!file) {
        return file.failure();
    }
    return inFile(*file);
}

Result<ProgramListing::FilePrograms> ProgramListing::inFile(const CheckedVariableFile& file) {
    CalculatorLink::initLibraries();
    // CALC_NONE leaves the model to the file; the switch below reads it from content->model.
    FileContent* content = tifiles_content_create_regular(CALC_NONE);
    // On failure libtifiles has freed the content already.
    if (const int code = tifiles_file_read_regular(file.readablePath().c_str(), content);
        code != 0) {
        return failure("is not a calculator variable or group file, or is damaged: " +
                       CalculatorLink::libraryError(code));
    }
    FilePrograms read;
    // A file for another model still has its content freed before the failure is returned, because
    // the loop is skipped rather than left early.
    bool ours = true;
    switch (content->model) {
    case CALC_TI89:
    case CALC_TI89T:
        read.family = TargetModel::Ti89;
        break;
    case CALC_TI92P:
    case CALC_V200:
        read.family = TargetModel::Ti92PlusV200;
        break;
    default:
        ours = false;
    }
    for (unsigned i = 0; ours && i < content->num_entries; ++i) {
        const VarEntry* entry = content->entries[i];
        // An entry slot left null is skipped rather than read.
        if (entry == nullptr) {
            continue;
        }
        if (const std::optional<ProgramKind> kind = kindOf(entry->type)) {
            read.programs.push_back({entry->folder, entry->name, *kind, entry->size});
        }
    }
    tifiles_content_delete_regular(content);
    if (!ours) {
        return failure("is not a TI-89, TI-92 Plus or Voyage 200 file");
    }
    sort(read.programs);
    return read;
}
