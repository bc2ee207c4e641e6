// ksicons programs on calculator files: single variables and groups made with libtifiles, the
// comparison with a database's icons, and files that cannot be listed, each said on its own.
#include "CheckedVariableFile.h"
#include "Cli.h"
#include "IconDatabase.h"
#include "IconNames.h"
#include "Payload.h"
#include "ProgramFiles.h"
#include "ProgramListing.h"
#include "TestFiles.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

using programfiles::Variable;

// A TI-89 group file of its own making: a table of entries, each a program at offset (or a folder
// when folder is set), before `data` zero bytes.
struct TableEntry {
    std::uint32_t offset;
    bool folder = false;
};
QByteArray groupWithTable(const std::vector<TableEntry>& entries, int data, int count = -1) {
    QByteArray bytes("**TI89**\x01\x00main\0\0\0\0", 18);
    bytes += QByteArray(40, '\0'); // comment
    const int n = count >= 0 ? count : static_cast<int>(entries.size());
    bytes += static_cast<char>(n & 0xFF);
    bytes += static_cast<char>(n >> 8);
    auto le32 = [&bytes](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes += static_cast<char>(v >> (8 * i));
        }
    };
    for (const TableEntry& e : entries) {
        le32(e.offset);
        bytes += QByteArray(e.folder ? "games\0\0\0" : "prog\0\0\0\0", 8);
        bytes += static_cast<char>(e.folder ? 0x1F : 0x12);
        bytes += QByteArray(3, '\0');
    }
    const auto size = static_cast<std::uint32_t>(bytes.size() + 4 + 2 + data);
    le32(size);
    bytes += "\xA5\x5A";
    return bytes + QByteArray(data, '\0');
}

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
        // Tables that do not fit their file: 200 programs whose data all reach to the file's end
        // through the folder entry after each (libtifiles would read the file once per program),
        // a program past the end, and a table longer than the file.
        constexpr int kData = 100000;
        const std::uint32_t dataAt = 0x3C + 400 * 16 + 6;
        const std::uint32_t end = dataAt + kData;
        std::vector<TableEntry> sharing;
        for (int i = 0; i < 200; ++i) {
            sharing.push_back({dataAt + static_cast<std::uint32_t>(i) * 8});
            sharing.push_back({end, true});
        }
        testfiles::write(at("sharing.89g"), groupWithTable(sharing, kData));
        testfiles::write(at("outside.89g"),
                         groupWithTable({{0x3C + 16 + 6}, {0x7FFFFFFF, true}}, 100));
        testfiles::write(at("longtable.89g"), groupWithTable({{0x3C + 16 + 6}}, 100, 65535));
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
        ProgramsCase{"EntriesThatShareTheirDataAreRefused",
                     {"sharing.89g", "basic.89p"},
                     {line("main\\hello", "program", 40)},
                     {"sharing.89g is not a calculator variable or group file, or is damaged: its "
                      "entries share their data"},
                     1},
        ProgramsCase{"AnEntryPastTheEndIsRefused",
                     {"outside.89g"},
                     {},
                     {"outside.89g is not a calculator variable or group file, or is damaged: "
                      "entry 1 lies outside the file"},
                     1},
        ProgramsCase{"ATableLongerThanTheFileIsRefused",
                     {"longtable.89g"},
                     {},
                     {"longtable.89g is not a calculator variable or group file, or is damaged: "
                      "its table of entries runs past its end"},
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

// The file is opened once: what libtifiles reads is the very file that was checked, so one
// swapped for a FIFO afterwards is never opened (a blocking open of it would hang for good).
TEST(CheckedVariableFile, TheLibraryReadsTheFileThatWasChecked) {
    using namespace programfiles;
    QTemporaryDir dir;
    const std::string group = dir.filePath("group.89g").toStdString();
    ASSERT_EQ(write(group, CALC_TI89,
                    {variable("main", "zeta", kBasicProgram, 16),
                     variable("games", "blocks", kAssembly, 64)}),
              0);
    std::string copy;
    {
        Result<CheckedVariableFile> file = CheckedVariableFile::open(group, 1 << 20);
        ASSERT_TRUE(file.ok()) << file.error();
        copy = file->readablePath();
        const std::string fifo = dir.filePath("fifo").toStdString();
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        ASSERT_EQ(std::rename(fifo.c_str(), group.c_str()), 0);

        const Result<ProgramListing::FilePrograms> listed = ProgramListing::inFile(*file);
        ASSERT_TRUE(listed.ok()) << listed.error();
        ASSERT_EQ(listed->programs.size(), 2u);
        EXPECT_EQ(listed->programs[0].name, "blocks");
        EXPECT_EQ(listed->programs[1].name, "zeta");
    }
    // The link to it goes with it.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(copy)));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(QString::fromStdString(copy)).path()));
}
