#pragma once

#include "CalcFile.h"
#include "IconEntry.h"
#include "Payload.h"
#include "Result.h"
#include "TargetModel.h"

#include <QString>

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

// The icons inside a calculator file, as "Open Database", "Merge" and the companion read them.
struct IconFile {
    TargetModel model = TargetModel::Ti92PlusV200; // from the file's signature
    std::vector<PayloadRecord> records;
};

// Reads icon databases out of calculator files. A file is taken whole or not at all: a file
// without the payload magic holds no database; one with it must be a sound calculator file
// whose signature agrees with its extension, and whose payload fits inside its variable.
// Errors are predicates for the caller to put behind the file's path ("is damaged: ...").
class IconFileReader {
public:
    static Result<IconFile> read(const QString& path);
    // The same on bytes already read; fileName only serves to compare its extension.
    static Result<IconFile> parse(std::span<const std::uint8_t> image, const QString& fileName);
    // The database inside a variable already checked as a calculator file (one just received).
    static Result<IconFile> fromVariable(const CalcFile& file);
    // Whether fromVariable finds a database there; the failure says "is not an icon database:
    // ..." (FailureKind::NotADatabase).
    static Status checkDatabase(const CalcFile& file);

    // Entries for records that become entries firstNumber, firstNumber + 1, ...: each takes the
    // scratch picture name of its number, or another one when that name is among namesInUse,
    // which grows by the names given.
    static std::vector<IconEntry> entriesFor(const std::vector<PayloadRecord>& records,
                                             int firstNumber, std::set<std::string>& namesInUse);

    // The database name a file gives: its name after the last separator, less the last four
    // characters when it is longer than four.
    static std::string databaseNameFromPath(const QString& path);
};
