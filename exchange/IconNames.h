#pragma once

#include "NameWarning.h"
#include "Payload.h"

#include <QString>

#include <set>
#include <string>
#include <string_view>
#include <vector>

// The names of a database's icons, looked up as the calculator looks up a variable's name:
// without regard to case (A to Z, and its accented capitals). An icon usually stands for the
// program of the same name.
class IconNames {
public:
    explicit IconNames(const std::vector<PayloadRecord>& records);

    // Whether an icon has this name, in the calculator's own character set.
    bool contains(std::string_view calculatorName) const;

    // Why no program can have a name, in the calculator's character set.
    enum class ProgramNameFault {
        None,     // a program can have it
        Empty,    // no name at all
        TooLong,  // more than the 8 characters a variable's name holds
        NotAName, // a sign, blank or control character, or a digit first
    };
    // A program's name is 1 to 8 characters of those a calculator's variable names hold
    // (letters, the accented and Greek ones too, digits and _), a digit not first.
    static ProgramNameFault programNameFault(std::string_view calculatorName);

    // A name as typed, made the name an icon stores: the characters the calculator lacks left
    // out (one LeftOut warning for each, once), cut to the 8 characters a name holds.
    struct Typed {
        std::string name;
        std::vector<NameWarning> leftOut;
    };
    static Typed fromTyped(const QString& typed);

    // What the shell will make of name (calculator bytes) as the name of icon number self among
    // names (icon k is names[k - 1]; a self past their end is an icon still to come after them):
    // NoProgramName when no program can have it, else SameName for the first other icon of the
    // same name (the one the shell passes over when self comes first). Empty when all is well.
    static std::vector<NameWarning> warningsFor(std::string_view name,
                                                const std::vector<std::string>& names, int self);
    // fromTyped's left-out characters, then warningsFor on the name they leave.
    static std::vector<NameWarning>
    warningsForTyped(const QString& typed, const std::vector<std::string>& names, int self);

private:
    std::set<std::string, std::less<>> folded_;
};
