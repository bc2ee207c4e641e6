/*
 * Checks and compares icon names in the calculator's character set. IconNames keeps the records'
 * names folded by CalcFile::foldedName, so contains() compares folded forms. programNameFault()
 * applies the rules for variable names. fromTyped() turns typed text into calculator bytes and
 * notes each character it leaves out. warningsFor() builds NameWarnings from these checks, and
 * warningsForTyped() puts the left-out warnings before them.
 */
#include "IconNames.h"

#include "CalcCharset.h"
#include "CalcFile.h"
#include "CalcFileLayout.h"

#include <QList>

#include <algorithm>

namespace {

// Variable names hold letters (the accented and Greek ones of the calculator's set too), digits
// and _; no sign, blank or control character.
bool isNameByte(unsigned char c) {
    // Every byte from 0x80 up counts as a letter, which covers the accented and Greek characters
    // of the calculator's set.
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
    return letter || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

IconNames::IconNames(const std::vector<PayloadRecord>& records) {
    for (const PayloadRecord& r : records) {
        folded_.insert(CalcFile::foldedName(r.name));
    }
}

bool IconNames::contains(std::string_view calculatorName) const {
    return folded_.contains(CalcFile::foldedName(calculatorName));
}

IconNames::ProgramNameFault IconNames::programNameFault(std::string_view calculatorName) {
    if (calculatorName.empty()) {
        return ProgramNameFault::Empty;
    }
    // The length is counted in calculator bytes, against calcfile::kNameSize.
    if (calculatorName.size() > calcfile::kNameSize) {
        return ProgramNameFault::TooLong;
    }
    const auto first = static_cast<unsigned char>(calculatorName.front());
    const bool allNameBytes = std::all_of(calculatorName.begin(), calculatorName.end(), [](char c) {
        return isNameByte(static_cast<unsigned char>(c));
    });
    // A digit is allowed anywhere but first: "2abc" gives NotAName, while "a2bc" gives None.
    if (!allNameBytes || (first >= '0' && first <= '9')) {
        return ProgramNameFault::NotAName;
    }
    return ProgramNameFault::None;
}

IconNames::Typed IconNames::fromTyped(const QString& typed) {
    Typed out;
    // The whole text is converted at once first. Only when that fails is each character tried on
    // its own.
    if (const std::optional<std::string> whole = CalcCharset::toBytes(typed)) {
        out.name = *whole;
    } else {
        // Character by character: one the table lacks is left out, the others stay.
        for (const char32_t c : typed.toUcs4()) {
            if (const auto byte = CalcCharset::toBytes(QString::fromUcs4(&c, 1))) {
                out.name += *byte;
                continue;
            }
            // A missing character is warned about once: one left out three times yields a single
            // LeftOut warning.
            const bool told = std::any_of(out.leftOut.begin(), out.leftOut.end(),
                                          [c](const NameWarning& w) { return w.character == c; });
            if (!told) {
                out.leftOut.push_back({NameWarning::Kind::LeftOut, 0, {}, c});
            }
        }
    }
    // The cut is made after conversion and counts bytes, not typed characters.
    if (out.name.size() > payload::kNameSize) {
        out.name.resize(payload::kNameSize);
    }
    return out;
}

std::vector<NameWarning> IconNames::warningsFor(std::string_view name,
                                                const std::vector<std::string>& names, int self) {
    // NoProgramName comes back alone, and same-name checks are then skipped.
    if (programNameFault(name) != ProgramNameFault::None) {
        // The shell shows the icon for no program at all, whatever other icons are named.
        return {NameWarning{NameWarning::Kind::NoProgramName, 0, {}, 0}};
    }
    const std::string folded = CalcFile::foldedName(name);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Numbers are 1-based, so names[0] is icon 1. A self past the end of names equals no
        // number, so any same-named icon then counts.
        const int number = static_cast<int>(i) + 1;
        if (number != self && CalcFile::foldedName(names[i]) == folded) {
            // Only the first other icon with the same folded name is reported.
            return {NameWarning{NameWarning::Kind::SameName, number, names[i], 0}};
        }
    }
    return {};
}

std::vector<NameWarning>
IconNames::warningsForTyped(const QString& typed, const std::vector<std::string>& names, int self) {
    Typed made = fromTyped(typed);
    std::vector<NameWarning> warnings = std::move(made.leftOut);
    std::vector<NameWarning> more = warningsFor(made.name, names, self);
    warnings.insert(warnings.end(), more.begin(), more.end());
    return warnings;
}
