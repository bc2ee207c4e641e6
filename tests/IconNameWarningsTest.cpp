// What the shell will make of an icon's name, as the editor and the companion tell it.
#include "IconNames.h"

#include <gtest/gtest.h>

namespace {

using Kind = NameWarning::Kind;

// Expected warnings are compared field by field with what warningsForTyped returns, so the fields
// a kind does not use (other icon, other name, character) are zero or empty here and must be so in
// its results too.
NameWarning noProgram() {
    return {Kind::NoProgramName, 0, {}, 0};
}
// icon is the other icon's number counted from 1 in kIcons, and name is that icon's name as kIcons
// holds it, not as it was typed.
NameWarning sameAs(int icon, std::string name) {
    return {Kind::SameName, icon, std::move(name), 0};
}
// c is the typed character the name cannot hold, as a code point.
NameWarning leftOut(char32_t c) {
    return {Kind::LeftOut, 0, {}, c};
}

// One typed name, the icon it is typed for, and the warnings expected for it in order; label also
// names the test instance.
struct WarningCase {
    const char* label;
    QString typed;
    // With self at 4, past the three icons of kIcons, no icon is passed over as the name's own.
    int self; // the icon's number among kIcons; 4 for one still to come
    std::vector<NameWarning> expected;
};

// Icons 1 to 3 of the database the names are typed in.
const std::vector<std::string> kIcons = {"one", "\xC9t\xE9", "One"};

class IconNameWarnings : public testing::TestWithParam<WarningCase> {};

// Writes each warning as [kind otherIcon otherName character], kind and character as numbers, so a
// failure shows both lists readably.
std::string describe(const std::vector<NameWarning>& warnings) {
    std::string out;
    for (const NameWarning& w : warnings) {
        out += "[" + std::to_string(static_cast<int>(w.kind)) + " " + std::to_string(w.otherIcon) +
               " " + w.otherName + " " + std::to_string(static_cast<unsigned>(w.character)) + "]";
    }
    return out;
}

} // namespace

// Each row must give exactly its listed warnings, in order.
TEST_P(IconNameWarnings, SayWhatTheShellWillMakeOfTheName) {
    const std::vector<NameWarning> got =
        IconNames::warningsForTyped(GetParam().typed, kIcons, GetParam().self);
    EXPECT_EQ(got, GetParam().expected)
        << "got " << describe(got) << ", expected " << describe(GetParam().expected);
}

// The rows show that names compare without case, that the icon's own number is passed over (typed
// as icon 1, "one" names icon 3), that the first other match is named, that "tetris_one" is cut to
// "tetris_o" and so matches nothing, and that each left-out character is told once, in order of
// first appearance, before what the rest of the name gives.
INSTANTIATE_TEST_SUITE_P(
    Names, IconNameWarnings,
    testing::Values(
        WarningCase{"AFreshName", "tetris", 4, {}},
        WarningCase{"LettersDigitsAndUnderscore", "a_1", 4, {}},
        WarningCase{"AccentedAndGreekLetters", QString::fromUtf8("\xC3\xA4pfel\xCE\xB1"), 4, {}},
        WarningCase{"ABlankAndASign", "hi five!", 4, {noProgram()}},
        WarningCase{"ADigitFirst", "2d", 4, {noProgram()}},
        WarningCase{"NoNameAtAll", "", 4, {noProgram()}},
        WarningCase{"ADotInside", "a.b", 4, {noProgram()}},
        WarningCase{"NoProgramNameTellsNoSameName", "one!", 1, {noProgram()}},
        WarningCase{"TheSameNameBefore", "one", 4, {sameAs(1, "one")}},
        WarningCase{"TheSameNameInOtherCase", "ONE", 4, {sameAs(1, "one")}},
        WarningCase{"AnAccentedCapitalFolded",
                    QString::fromUtf8("\xC3\xA9T\xC3\x89"),
                    4,
                    {sameAs(2, "\xC9t\xE9")}},
        WarningCase{"ItsOwnNameIsNoOtherIcon", QString::fromUtf8("\xC3\xA9t\xC3\xA9"), 2, {}},
        WarningCase{"TheFirstNamesTheOneAfter", "one", 1, {sameAs(3, "One")}},
        WarningCase{"TheLastNamesTheFirst", "oNe", 3, {sameAs(1, "one")}},
        WarningCase{"APrefixIsAnotherName", "on", 4, {}},
        WarningCase{"CutToEightBeforeCompared", "tetris_one", 4, {}},
        WarningCase{
            "ACharacterLeftOut", QString::fromUtf8("euro\xE2\x82\xAC"), 4, {leftOut(U'\u20AC')}},
        WarningCase{"EachCharacterLeftOutOnce",
                    QString::fromUtf8("\xE2\x82\xAC"
                                      "a\xE4\xB8\xAD"
                                      "b\xE2\x82\xAC"),
                    4,
                    {leftOut(U'\u20AC'), leftOut(U'\u4E2D')}},
        WarningCase{"ACharacterBeyondSixteenBits",
                    QString::fromUtf8("a\xF0\x9F\x98\x80"),
                    4,
                    {leftOut(U'\U0001F600')}},
        WarningCase{"LeftOutThenWhatIsLeft",
                    QString::fromUtf8("one\xE2\x82\xAC"),
                    4,
                    {leftOut(U'\u20AC'), sameAs(1, "one")}},
        WarningCase{"OnlyLeftOutLeavesNoName",
                    QString::fromUtf8("\xE2\x82\xAC"),
                    4,
                    {leftOut(U'\u20AC'), noProgram()}}),
    [](const auto& row) { return std::string(row.param.label); });

// Characters are dropped before the cut to eight, so one dropped character followed by nine
// letters still keeps eight of them; a character typed as two UTF-8 bytes comes out as one byte.
TEST(IconNamesTyped, LeaveOutWhatTheCalculatorLacksAndCutToEight) {
    const struct {
        QString typed;
        std::string name;
    } cases[] = {
        {"tetris", "tetris"},
        {QString::fromUtf8("a\xE2\x82\xAC"
                           "b"),
         "ab"},
        {QString::fromUtf8("\xC3\xA9t\xC3\xA9"), "\xE9t\xE9"},
        {"abcdefghij", "abcdefgh"},
        {QString::fromUtf8("\xE2\x82\xAC"
                           "abcdefghi"),
         "abcdefgh"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IconNames::fromTyped(c.typed).name, c.name) << c.typed.toStdString();
    }
}

// Leading underscores and bytes above 127 pass; an empty name, more than eight bytes, a leading
// digit, a tab or byte 127 each name their own fault.
TEST(IconNamesProgramRule, SaysWhyNoProgramCanHaveAName) {
    using Fault = IconNames::ProgramNameFault;
    const std::pair<std::string, Fault> cases[] = {
        {"a", Fault::None},          {"abcdefgh", Fault::None},     {"\xE4pfel", Fault::None},
        {"", Fault::Empty},          {"abcdefghi", Fault::TooLong}, {"2d", Fault::NotAName},
        {"tab\tx", Fault::NotAName}, {"a\x7F", Fault::NotAName},    {"_x", Fault::None},
    };
    for (const auto& [name, fault] : cases) {
        EXPECT_EQ(IconNames::programNameFault(name), fault) << name;
    }
}
