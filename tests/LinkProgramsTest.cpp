// ksicons programs on calculator files: single variables and groups made with libtifiles, the
// comparison with a database's icons, and files that cannot be listed, each said on its own.
#include "Cli.h"
#include "IconDatabase.h"
#include "IconNames.h"
#include "Payload.h"
#include "ProgramFiles.h"
#include "TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using programfiles::Variable;

// The files every case may name, written once per case in a folder of its own.
struct Files {
    QTemporaryDir dir;

    QString at(const QString& name) const { return dir.filePath(name); }

    Files() {
        using namespace programfiles;
        const std::pair<const char*, std::vector<Variable>> ti89Files[] = {
            {"basic.89p", {variable("main", "hello", kBasicProgram, 40)}},
            {"func.89f", {variable("main", "area", kFunction, 12)}},
            {"game.89z", {variable("games", "tetris", kAssembly, 300)}},
            {"group.89g",
             {variable("util", "sq", kFunction, 8), variable("main", "notes", kString, 20),
              variable("main", "zeta", kBasicProgram, 16),
              variable("games", "blocks", kAssembly, 64)}},
        };
        for (const auto& [name, vars] : ti89Files) {
            EXPECT_EQ(write(at(name).toStdString(), CALC_TI89, vars), 0) << name;
        }
        EXPECT_EQ(write(at("ti92.9xp").toStdString(), CALC_TI92P,
                        {variable("main", "hello", kBasicProgram, 40)}),
                  0);
        // A group cut short, as a broken download leaves it.
        const QByteArray group = testfiles::read(at("group.89g"));
        testfiles::write(at("damaged.89g"), group.left(group.size() / 2));
        // A database of the TI-89 with icons named as two of the programs, in other cases.
        IconDatabase db;
        (void)db.addEntry("HELLO", "", "");
        (void)db.addEntry("Sq", "", "");
        (void)db.addEntry("other", "", "");
        EXPECT_TRUE(
            testfiles::calcFile(at("icons.89y"), TargetModel::Ti89,
                                writePayload(db, {IconBitmap{}, IconBitmap{}, IconBitmap{}})));
    }
};

struct ProgramsCase {
    const char* label;
    QStringList arguments; // file names are in the folder of Files
    QStringList out;       // the lines printed
    QStringList errors;    // what each line on standard error says, after the file's path
    int status;
};

class ProgramsFromFiles : public testing::TestWithParam<ProgramsCase> {};

// A program's line without the icon column: the size is its data, size word included.
QString line(const char* path, const char* kind, std::size_t length) {
    return QStringLiteral("%1\t%2\t%3")
        .arg(QLatin1String(path), QLatin1String(kind))
        .arg(length + 3);
}

} // namespace

TEST_P(ProgramsFromFiles, ListsEachFileOrSaysWhyNot) {
    const Files files;
    QStringList arguments = GetParam().arguments;
    for (QString& a : arguments) {
        if (a.contains(QLatin1Char('.'))) {
            a = files.at(a);
        }
    }
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    arguments.prepend(QStringLiteral("programs"));
    const int status = Cli::run(arguments, outStream, errStream);
    outStream.flush();
    errStream.flush();
    EXPECT_EQ(status, GetParam().status) << err.toStdString();
    EXPECT_EQ(out, GetParam().out.isEmpty() ? QString() : GetParam().out.join('\n') + '\n');
    const QStringList errors = err.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(errors.size(), GetParam().errors.size()) << err.toStdString();
    for (qsizetype i = 0; i < errors.size(); ++i) {
        EXPECT_TRUE(errors[i].startsWith("ksicons: " + files.at(""))) << errors[i].toStdString();
        EXPECT_TRUE(errors[i].contains(GetParam().errors[i])) << errors[i].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProgramsFromFiles,
    testing::Values(
        ProgramsCase{"OneFileOfEachKind",
                     {"basic.89p", "func.89f", "game.89z"},
                     {line("games\\tetris", "assembly", 300), line("main\\area", "function", 12),
                      line("main\\hello", "program", 40)},
                     {},
                     0},
        ProgramsCase{"AGroupListsItsProgramsOnly",
                     {"group.89g"},
                     {line("games\\blocks", "assembly", 64), line("main\\zeta", "program", 16),
                      line("util\\sq", "function", 8)},
                     {},
                     0},
        ProgramsCase{"TheDatabaseTellsWhichHaveAnIconInAnyCase",
                     {"--database", "icons.89y", "group.89g", "basic.89p"},
                     {line("games\\blocks", "assembly", 64) + "\tno icon",
                      line("main\\hello", "program", 40) + "\ticon",
                      line("main\\zeta", "program", 16) + "\tno icon",
                      line("util\\sq", "function", 8) + "\ticon"},
                     {},
                     0},
        ProgramsCase{"AFileOfTheOtherFamilyIsSaidAndTheOthersListed",
                     {"--database", "icons.89y", "ti92.9xp", "basic.89p"},
                     {line("main\\hello", "program", 40) + "\ticon"},
                     {"ti92.9xp is for the TI-92 Plus and Voyage 200, not the TI-89 like"},
                     1},
        ProgramsCase{"ADamagedGroupIsSaidAndTheOthersListed",
                     {"damaged.89g", "basic.89p"},
                     {line("main\\hello", "program", 40)},
                     {"damaged.89g is not a calculator variable or group file, or is damaged"},
                     1},
        ProgramsCase{"AFileThatIsNotThere", {"missing.89p"}, {}, {"missing.89p "}, 1},
        ProgramsCase{"FilesWithoutProgramsListNothing", {"icons.89y"}, {}, {}, 0},
        ProgramsCase{"FilesOfBothFamiliesWithoutADatabase",
                     {"ti92.9xp", "func.89f"},
                     {line("main\\area", "function", 12), line("main\\hello", "program", 40)},
                     {},
                     0}),
    [](const auto& row) { return std::string(row.param.label); });

namespace {

struct NameCase {
    const char* label;
    std::string icon;
    std::string program; // in the calculator's character set
    bool matches;
};

class IconNamesTest : public testing::TestWithParam<NameCase> {};

} // namespace

// An icon stands for a program when the calculator would take their names for one.
TEST_P(IconNamesTest, MatchesNamesAsTheCalculatorDoes) {
    PayloadRecord record;
    record.name = GetParam().icon;
    EXPECT_EQ(IconNames({record}).contains(GetParam().program), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Names, IconNamesTest,
                         testing::Values(NameCase{"SameName", "tetris", "tetris", true},
                                         NameCase{"CapitalsInTheIcon", "TeTRis", "tetris", true},
                                         NameCase{"CapitalsInTheProgram", "tetris", "TETRIS", true},
                                         NameCase{"DigitsAndUnderscore", "A_1", "a_1", true},
                                         NameCase{"AccentedCapital", "\xC9t\xE9", "\xE9t\xE9",
                                                  true},
                                         NameCase{"TimesIsNoCapital", "a\xD7", "a\xF7", false},
                                         NameCase{"APrefixIsNotTheName", "tetri", "tetris", false},
                                         NameCase{"AnotherLetter", "tetrix", "tetris", false}),
                         [](const auto& row) { return std::string(row.param.label); });
