/*
 * Exercises the ksicons command line end to end. Most tests use CliTest::run, which runs a command
 * in this process and leaves its exit status as the result and its streams in out and err. Inputs
 * are built in the temporary folder dir, and each test checks the status, the exact message and
 * what is left on disk. Where only a separate process shows the behaviour, tests start the built
 * executable instead: loading the pictures module, non-UTF-8 file names, memory fill, a missing
 * display and limits on writing. The status rules run through all of them: 0 for success, 1 for a
 * failure said on one line, and 2 for a wrong command line said on two lines.
 */
#include "Cli.h"
#include "CliRunner.h"
#include "HandMadeBmps.h"
#include "IconConversion.h"
#include "IconPictures.h"
#include "ListCommand.h"
#include "Payload.h"
#include "QImageIconCanvas.h"
#include "QtStrings.h"
#include "TestFiles.h"
#include "Version.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

// Fixture shared by every test here; at(name) is used throughout as the path of name inside the
// temporary folder dir.
class CliTest : public CliRunner {
protected:
    // Writes a test picture at at(name) with the listed (x, y) pixels black and returns its path.
    // An empty list gives an all-white picture, as "ok.png" is used below.
    QString picture(const QString& name, std::vector<std::pair<int, int>> black) {
        return testfiles::picture(at(name), black);
    }
};

} // namespace

// The output lists the manifest's icons first, then the picture operand, then the icons merged
// from another calculator file, even though the operands follow --manifest on the command line.
TEST_F(CliTest, CreatesFromManifestPicturesAndCalculatorFilesInThatOrder) {
    picture("diag.png", {{0, 0}, {1, 1}});
    // Makes the manifest's own folder, so its relative picture names are looked up from sub/:
    // "../diag.png" reaches dir and "dot.png" stays in sub.
    QDir(dir.path()).mkdir("sub");
    picture("sub/dot.png", {{5, 5}});
    picture("averylongname.bmp", {{21, 21}});
    // The blank second line is skipped, since only two icons come from this manifest. "dot9012345"
    // has ten characters and appears cut to "dot90123" in the listing. Its comment of 20 'c' fits
    // a TI-89 exactly.
    testfiles::write(at("sub/icons.txt"), "../diag.png\tdiagonal\tA line\n\ndot.png\tdot9012345\t" +
                                              QByteArray(20, 'c') + "\n");
    IconDatabase other;
    other.addEntry("merged", std::string(20, 'm'), ""); // as long as a TI-89 comment holds
    const auto payload = writePayload(other, {IconBitmap{}});
    // The merged file is a TI-92 Plus one, yet it merges into a TI-89 output because its
    // 20-character comment fits the TI-89 limit.
    ASSERT_TRUE(testfiles::calcFile(at("other.9xy"), TargetModel::Ti92PlusV200, payload));

    ASSERT_EQ(run({"create", "--model", "ti89", "--output", at("out.89y"), "--manifest",
                   at("sub/icons.txt"), at("averylongname.bmp"), at("other.9xy")}),
              0)
        << err.toStdString();
    // In each listed row, the fourth field is 72 plus the comment's length: 72+6 = 78 for "A
    // line", 72+20 = 92 for the 20-character comments and 72 for none. An operand picture's name
    // is its file name cut to eight characters, so "averylongname.bmp" becomes "averylon".
    ASSERT_EQ(run({"list", at("out.89y")}), 0);
    EXPECT_EQ(out, QString("1\tdiagonal\tA line\t78\n"
                           "2\tdot90123\t%1\t92\n"
                           "3\taverylon\t\t72\n"
                           "4\tmerged\t%2\t92\n")
                       .arg(QString(20, 'c'), QString(20, 'm')));
    const std::optional<CalcFile> contents = testfiles::readCalcFile(at("out.89y"));
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->model, TargetModel::Ti89);
    // With no variable name given, create stores the database as "ksicons".
    EXPECT_EQ(contents->varName, "ksicons");
}

// Each case must fail with its status and message, print nothing on standard output and leave no
// output file behind. Afterwards --force shows the same existing file can be replaced.
TEST_F(CliTest, RefusesWhatItCannotWriteAndLeavesTheOutputAlone) {
    picture("ok.png", {});
    testfiles::write(at("notes.png"), "text");
    testfiles::write(at("existing.9xy"), "keep me");
    // A fourth tab-separated field makes the manifest line malformed, so the error names
    // "bad.txt:1".
    testfiles::write(at("bad.txt"), "ok.png\tn\tc\textra\n");
    testfiles::write(at("euro.txt"), "ok.png\tprice\t10 \xe2\x82\xac\n");
    testfiles::write(at("wordy.txt"),
                     "ok.png\tfirst\t\nok.png\twordy\t" + QByteArray(21, 'w') + "\n");
    // Each half fits in a calculator file; both together do not.
    std::vector<IconEntry> many(400, IconEntry{"n", "", "", 72});
    // Merging big.9xy twice doubles 400 entries to 800, which goes over the limit the error cites
    // as 65511.
    IconDatabase big;
    big.appendEntries(many);
    ASSERT_TRUE(testfiles::calcFile(at("big.9xy"), TargetModel::Ti92PlusV200,
                                    writePayload(big, std::vector<IconBitmap>(400))));
    // The 30-character comment is the second entry, so the error names icon 2 "merged" and its 30
    // characters.
    IconDatabase longComments;
    longComments.addEntry("short", "", "");
    longComments.addEntry("merged", std::string(30, 'm'), "");
    ASSERT_TRUE(testfiles::calcFile(at("long.9xy"), TargetModel::Ti92PlusV200,
                                    writePayload(longComments, std::vector<IconBitmap>(2))));

    // label names the failing case in gtest's output, status is the expected exit code and
    // errorPart must occur somewhere in err.
    struct Case {
        const char* label;
        QStringList arguments;
        int status;
        QString errorPart;
    };
    const std::vector<Case> cases = {
        {"existingOutput",
         {"create", "--model", "ti92p", "--output", at("existing.9xy"), at("ok.png")},
         1,
         "--force"},
        {"notAPicture",
         {"create", "--model", "ti92p", "--output", at("o.9xy"), at("notes.png")},
         1,
         "notes.png is not a picture"},
        {"noIcons", {"create", "--model", "ti92p", "--output", at("o.9xy")}, 1, "no icons"},
        {"commentLongerThanTheModelHolds",
         {"create", "--model", "ti89", "--output", at("o.89y"), at("long.9xy")},
         1,
         "ksicons: icon 2 \"merged\": its comment has 30 characters; a TI-89 comment holds 20\n"},
        // Cutting it would lose what the user wrote, as cutting a merged file's comment would.
        {"manifestCommentLongerThanTheModelHolds",
         {"create", "--model", "ti89", "--output", at("o.89y"), "--manifest", at("wordy.txt")},
         1,
         "ksicons: " + at("wordy.txt") +
             ":2: icon 2 \"wordy\": its comment has 21 characters; a TI-89 comment holds 20\n"},
        {"characterTheCalculatorLacks",
         {"create", "--model", "ti92p", "--output", at("o.9xy"), "--manifest", at("euro.txt")},
         1,
         "euro.txt:1: a character has no place in the calculator's character set"},
        {"tooLarge",
         {"create", "--model", "ti92p", "--output", at("o.9xy"), at("big.9xy"), at("big.9xy")},
         1,
         "65511"},
        {"badManifest",
         {"create", "--model", "ti92p", "--output", at("o.9xy"), "--manifest", at("bad.txt")},
         1,
         "bad.txt:1"},
        {"listNoDatabase", {"list", at("notes.png")}, 1, "is not a valid database for Kestrane"},
        {"listMissing", {"list", at("missing.89y")}, 1, "cannot be opened"},
        {"extractNoDatabase", {"extract", at("notes.png"), at("x")}, 1, "is not a valid database"},
        {"noModel",
         {"create", "--output", at("o.9xy"), at("ok.png")},
         2,
         "ksicons create: --model is missing\n"},
        {"unknownModel",
         {"create", "--model", "ti83", "--output", at("o.9xy")},
         2,
         "ksicons create: --model takes ti89, ti92p or v200, not ti83\n"},
        {"unknownOption",
         {"create", "--model", "ti89", "--output", at("o.9xy"), "--fast"},
         2,
         "ksicons create: unknown option --fast\n"},
        {"convertWithoutOut", {"convert", "x"}, 2, "ksicons convert: OUT is missing\n"},
        {"nothing", {}, 2, "ksicons: a command is missing\n"},
        {"listTwoFiles", {"list", "a", "b"}, 2, "ksicons list: unexpected operand b\n"},
    };
    // The cases share one fixture, so each run must leave out and err holding only its own output
    // for these checks to mean anything.
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.arguments), c.status) << c.label;
        EXPECT_TRUE(err.contains(c.errorPart)) << c.label << ": " << err.toStdString();
        // A failure is one line; a wrong command line two: what is wrong, where the help is.
        EXPECT_EQ(err.count('\n'), c.status) << c.label << ": " << err.toStdString();
        EXPECT_TRUE(out.isEmpty()) << c.label;
    }
    // The existing-output case had no --force, so its bytes stay "keep me".
    EXPECT_EQ(testfiles::read(at("existing.9xy")), "keep me");
    EXPECT_FALSE(QFileInfo::exists(at("o.9xy")));

    EXPECT_EQ(run({"create", "--model", "ti92p", "--output", at("existing.9xy"), "--force",
                   at("ok.png")}),
              0);
    // Offset 88 is where the payload starts, as the round-trip test below cuts it out from 88.
    // Four known bytes there show the file was rewritten as a database and not left as text.
    EXPECT_EQ(testfiles::read(at("existing.9xy")).mid(88, 4), "kvrm");
}

// --help and help give the same text on standard output, --version gives one line, and extra
// operands or an unknown command give status 2 with the two-line form.
TEST_F(CliTest, HelpAndVersion) {
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_TRUE(out.startsWith("usage: ksicons list FILE"));
    const QString help = out;
    EXPECT_EQ(run({"help"}), 0);
    EXPECT_EQ(out, help);
    EXPECT_EQ(run({"--version"}), 0);
    EXPECT_EQ(out, "ksicons " KSICONS_VERSION "\n");
    // The unknown command is reported before any usage is printed, followed by the program-wide
    // help pointer.
    EXPECT_EQ(run({"help", "bogus"}), 2);
    EXPECT_EQ(err, "ksicons: 'bogus' is not a command\nTry 'ksicons --help'.\n");
    // help takes one command at most, so the second operand "send" is the unexpected one.
    EXPECT_EQ(run({"help", "list", "send"}), 2);
    EXPECT_EQ(err, "ksicons: unexpected operand send\nTry 'ksicons --help'.\n");
}

// A wrong command line says what is wrong on one line, naming the command when there is one,
// and where its usage is on a second, as git and cargo do, instead of every command's usage.
TEST_F(CliTest, AWrongCommandLineSaysWhatIsWrongAndWhereTheHelpIs) {
    // said is the first line of err, and help picks the pointer line: "Try 'ksicons --help'." when
    // empty, otherwise "Try 'ksicons <command> --help'.".
    struct Case {
        QStringList arguments;
        QString said;
        QString help; // the command whose help the second line points at; "" for the program's
    };
    // A misspelt command or option gets a "did you mean" suggestion. A value outside an option's
    // choices lists every accepted value and repeats the wrong one.
    const std::vector<Case> cases = {
        {{"creat", "--model", "ti89"},
         "ksicons: 'creat' is not a command; did you mean 'create'?",
         ""},
        {{"sned", "a.89y"}, "ksicons: 'sned' is not a command; did you mean 'send'?", ""},
        {{"frobnicate"}, "ksicons: 'frobnicate' is not a command", ""},
        {{"--hlep"}, "ksicons: unknown option --hlep; did you mean --help?", ""},
        {{"--version", "now"}, "ksicons: unexpected operand now", ""},
        {{"create", "--bogus", "x.png"}, "ksicons create: unknown option --bogus", "create"},
        {{"create", "--modle", "ti89"},
         "ksicons create: unknown option --modle; did you mean --model?",
         "create"},
        {{"create", "--model", "ti89"}, "ksicons create: --output is missing", "create"},
        {{"list"}, "ksicons list: FILE is missing", "list"},
        {{"extract", "a.89y"}, "ksicons extract: DIR is missing", "extract"},
        {{"receive", "--model", "ti89", "k"}, "ksicons receive: OUT is missing", "receive"},
        {{"convert", "--dither", "random", "a.png", "b.png"},
         "ksicons convert: --dither takes none, floyd-steinberg, atkinson or ordered, not random",
         "convert"},
        {{"send", "--cable", "parallel", "a.89y"},
         "ksicons send: --cable takes usb, silverlink, directlink, graylink, blacklink or tiemu, "
         "not parallel",
         "send"},
        {{"programs", "--port", "5"},
         "ksicons programs: --port takes 1, 2, 3 or 4, not 5",
         "programs"},
    };
    // The space-joined arguments label each case, since no case has a name of its own.
    for (const Case& c : cases) {
        const std::string label = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run(c.arguments), Cli::kUsage) << label;
        // For example, {"list"} must give exactly "ksicons list: FILE is missing\nTry 'ksicons
        // list --help'.\n".
        EXPECT_EQ(err, c.said + "\nTry 'ksicons " + (c.help.isEmpty() ? "" : c.help + ' ') +
                           "--help'.\n")
            << label;
        EXPECT_TRUE(out.isEmpty()) << label;
    }
}

// ti89, ti92p and v200 in every command; a Voyage 200's file is the TI-92 Plus family's.
TEST_F(CliTest, CreateTakesTheVoyage200) {
    // Both .9xy and .v2y are accepted for --model v200, and each holds a file of the TI-92 Plus
    // family.
    picture("a.png", {{3, 3}});
    for (const QString output : {"v200.9xy", "v200.v2y"}) {
        ASSERT_EQ(run({"create", "--model", "v200", "--output", at(output), at("a.png")}), 0)
            << err.toStdString();
        const std::optional<CalcFile> written = testfiles::readCalcFile(at(output));
        ASSERT_TRUE(written) << output.toStdString();
        EXPECT_EQ(written->model, TargetModel::Ti92PlusV200);
    }
    // A .89y name with --model v200 is a command-line error (status 2), refused before anything is
    // written.
    EXPECT_EQ(run({"create", "--model", "v200", "--output", at("v200.89y"), at("a.png")}), 2);
    EXPECT_TRUE(err.startsWith("ksicons create: a TI-92+/V200 database is a .9xy file, not .89y\n"))
        << err.toStdString();
}

// One command's help, asked for as other programs take it: that command's usage and options on
// standard output, status 0, and the command itself not run (no cable opened, no file read).
struct HelpCase {
    // name becomes the gtest test name. arguments are run as they stand, and command is the
    // command whose usage must be printed alone.
    std::string name;
    QStringList arguments;
    QString command;
    QString option; // one of the command's options, as its help shows it
};

// gtest prints a parameter through PrintTo; giving only the name keeps failure messages short.
void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandHelp : public CliTest, public testing::WithParamInterface<HelpCase> {};

// The help must come on standard output with status 0 and nothing on standard error, even when
// other arguments stand beside --help.
TEST_P(CommandHelp, PrintsThatCommandsUsageAlone) {
    const HelpCase& c = GetParam();
    ASSERT_EQ(run(c.arguments), 0) << err.toStdString();
    EXPECT_EQ(err, QString());
    // The usage line starts with "usage: ksicons <command> ", with a space after the command.
    EXPECT_TRUE(out.startsWith("usage: ksicons " + c.command + ' ')) << out.toStdString();
    // Requires a line that starts with the command name padded to nine columns, e.g. "list"
    // followed by five spaces.
    EXPECT_TRUE(out.contains('\n' + c.command.leftJustified(9))) << out.toStdString();
    EXPECT_TRUE(out.contains(c.option)) << out.toStdString();
    // Any other command's "ksicons <name> " in the text means more than this command's usage was
    // printed. "programs" is not checked here.
    for (const char* other : {"list", "extract", "create", "convert", "send", "receive"}) {
        if (c.command != QLatin1String(other)) {
            EXPECT_FALSE(out.contains(QStringLiteral("ksicons %1 ").arg(other)))
                << other << " in " << out.toStdString();
        }
    }
}

// Gives two cases per command, "<Command>DashDashHelp" for `<command> --help` and "Help<Command>"
// for `help <command>`, plus two more: 6 × 2 + 2 = 14 in all.
std::vector<HelpCase> helpCases() {
    const std::pair<const char*, const char*> commands[] = {
        {"list", "FILE"},
        {"extract", "--force"},
        {"create", "--manifest FILE"},
        {"convert", "--dither KIND"},
        {"send", "--cable KIND"},
        {"receive", "--model ti89|ti92p|v200"},
    };
    std::vector<HelpCase> cases;
    for (const auto& [command, option] : commands) {
        const QString name = QString::fromLatin1(command);
        std::string capitalised = command;
        // Capitalising the first letter gives names such as "ListDashDashHelp", which gtest
        // accepts as test names.
        capitalised[0] = static_cast<char>(std::toupper(capitalised[0]));
        cases.push_back({capitalised + "DashDashHelp", {name, "--help"}, name, option});
        cases.push_back({"Help" + capitalised, {"help", name}, name, option});
    }
    // --help after options and both operands still prints receive's help, so no cable is opened;
    // "--folder F" is one of receive's options.
    cases.push_back({"AmongOtherArguments",
                     {"receive", "--cable", "usb", "--model", "ti89", "--help", "k", "o.89y"},
                     "receive",
                     "--folder F"});
    // --help after a missing file still prints help and does not try to open the file.
    cases.push_back({"BesideAFile", {"list", "missing.89y", "--help"}, "list", "FILE"});
    return cases;
}

// The lambda takes each row's name as the test's name suffix.
INSTANTIATE_TEST_SUITE_P(Commands, CommandHelp, testing::ValuesIn(helpCases()),
                         [](const auto& row) { return row.param.name; });

// The commands on pictures live in a module the program loads only for them, so that a transfer
// or a listing does not wait for Qt Gui's libraries. Without it (neither beside the program nor
// in the library folder), or with one the program must not use, the other commands still run,
// and these say what is wrong, on one line.
struct ModuleCase {
    // name is the test name; said may hold %1, which is replaced with the module's path before
    // comparing.
    const char* name;
    const char* module; // copied beside the program as its module; "" for none
    // What the commands on pictures say on standard error, %1 standing for the module's path.
    const char* said;
};

// Prints only the case name when gtest reports a failing parameter.
void PrintTo(const ModuleCase& c, std::ostream* os) {
    *os << c.name;
}

class PictureCommandsModule : public CliTest, public testing::WithParamInterface<ModuleCase> {};

// Copies the built executable alone into dir/alone, with the module given by the case or none, so
// only that module can be found beside it.
TEST_P(PictureCommandsModule, OnlyTheOneOfThisBuildRunsThem) {
    const ModuleCase& module = GetParam();
    ASSERT_TRUE(QDir(dir.path()).mkdir("alone"));
    const QString alone = at("alone/ksicons");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KSICONS_CLI), alone));
    // An empty module string means nothing is copied, which leaves the program without its
    // pictures module.
    if (*module.module != '\0') {
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(module.module), at("alone/ksicons-pictures.so")));
    }
    testfiles::write(at("notes.89y"), "not a calculator file");
    // For "Missing", said has no %1 and only the start of the message is compared, since the
    // loader's own reason follows it.
    const QString refusal = QString::fromUtf8(module.said).arg(at("alone/ksicons-pictures.so"));
    struct Case {
        QStringList arguments;
        int exitCode;
        QString said; // the start of standard error; empty: nothing there
    };
    // --version, send, send --help and list must work without the module. extract, convert --help
    // and the program's own --help need it and must refuse with the case's message.
    const Case cases[] = {
        {{"--version"}, 0, ""},
        {{"send", "--cable", "tiemu", at("notes.89y")},
         1,
         "ksicons: " + at("notes.89y") + " is not a calculator variable file"},
        {{"send", "--help"}, 0, ""},
        {{"list", QStringLiteral(KSICONS_TEST_DATA "/games.89y")}, 0, ""},
        {{"extract", QStringLiteral(KSICONS_TEST_DATA "/games.89y"), at("icons")}, 1, refusal},
        {{"convert", "--help"}, 1, refusal},
        {{"--help"}, 1, refusal},
    };
    // Each command runs in a fresh process of the copied program, so the module beside it is the
    // one it loads.
    for (const Case& c : cases) {
        const testfiles::ProcessRun ran = testfiles::runProgram(alone, c.arguments);
        const QString complaint = QString::fromUtf8(ran.err);
        EXPECT_EQ(ran.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(c.said.isEmpty() ? complaint.isEmpty() : complaint.startsWith(c.said))
            << c.arguments.join(' ').toStdString() << ": " << complaint.toStdString();
        // At most one line: the refusal alone, or nothing for the commands that succeed.
        EXPECT_LE(complaint.count('\n'), 1) << complaint.toStdString();
    }
    // extract was refused before it made its target folder.
    EXPECT_FALSE(QFileInfo::exists(at("icons")));
}

// Each case says the module's problem on one line. Only "Missing" is matched by its start, because
// the rest of its line comes from the loader.
const ModuleCase kModuleCases[] = {
    {"Missing", "", "ksicons: cannot load the commands on pictures: "},
    {"FromAnotherBuild", KSICONS_FOREIGN_MODULE,
     "ksicons: %1 comes from another build of ksicons (0.9.0 0123456789abcdef), not from this "
     "one (" KSICONS_BUILD ")\n"},
    {"WithoutTheEntry", KSICONS_ENTRYLESS_MODULE,
     "ksicons: %1 does not hold the commands on pictures\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PictureCommandsModule, testing::ValuesIn(kModuleCases),
                         [](const auto& row) { return std::string(row.param.name); });

// What needs the image library lies in a module of its own beside the commands on pictures:
// without it, create of plain BMPs and extract still run (they never load it), and a picture
// that is no plain BMP, or convert, says on one line that it cannot be loaded.
TEST_F(CliTest, PlainBmpsNeedNoImageLibrary) {
    // Places the executable and the pictures module in dir/alone, but not the module holding the
    // image library.
    ASSERT_TRUE(QDir(dir.path()).mkdir("alone"));
    const QString alone = at("alone/ksicons");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KSICONS_CLI), alone));
    // The pictures module is taken from the executable's build folder, where it is found beside
    // KSICONS_CLI.
    ASSERT_TRUE(QFile::copy(QFileInfo(QStringLiteral(KSICONS_CLI))
                                .dir()
                                .filePath(QStringLiteral("ksicons-pictures.so")),
                            at("alone/ksicons-pictures.so")));
    // a.bmp has black corners at (0, 0) and (21, 21), and b.png is a PNG, which needs the image
    // library.
    picture("a.bmp", {{0, 0}, {21, 21}});
    picture("b.png", {{3, 4}});
    const QString cannotLoad = QStringLiteral("ksicons: cannot load the commands on pictures: ");
    struct Case {
        QStringList arguments;
        int exitCode;
        QString said; // the start of standard error; empty: nothing there
    };
    // The first two cases create from a BMP and extract back without the image library. Adding a
    // PNG, or running convert, must refuse with the loader message.
    const Case cases[] = {
        {{"create", "--model", "ti92p", "--output", at("plain.9xy"), at("a.bmp")}, 0, ""},
        {{"extract", at("plain.9xy"), at("icons")}, 0, ""},
        {{"create", "--model", "ti92p", "--output", at("png.9xy"), at("a.bmp"), at("b.png")},
         1,
         cannotLoad},
        {{"convert", at("b.png"), at("b-icon.bmp")}, 1, cannotLoad},
    };
    // As in the module test, each case runs a fresh process of the copied program.
    for (const Case& c : cases) {
        const testfiles::ProcessRun ran = testfiles::runProgram(alone, c.arguments);
        const QString complaint = QString::fromUtf8(ran.err);
        EXPECT_EQ(ran.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(c.said.isEmpty() ? complaint.isEmpty() : complaint.startsWith(c.said))
            << c.arguments.join(' ').toStdString() << ": " << complaint.toStdString();
        EXPECT_LE(complaint.count('\n'), 1) << complaint.toStdString();
    }
    // The icon went through the plain reader and writer unchanged.
    QImageIconCanvas canvas;
    // The extracted 1.bmp, read back through a QImageIconCanvas, must hold exactly the two black
    // pixels of a.bmp.
    EXPECT_EQ(testfiles::encoded(canvas, at("icons/1.bmp").toStdString()),
              testfiles::bitmapOf({{0, 0}, {21, 21}}));
    // The refused commands left no output file, not even a partial one.
    EXPECT_FALSE(QFileInfo::exists(at("png.9xy")));
    EXPECT_FALSE(QFileInfo::exists(at("b-icon.bmp")));
}

// Names the calculator's shell will not use as given are said, one line per icon, and the
// database is still written with them.
TEST_F(CliTest, CreateWarnsAboutNamesTheShellCannotUseAsGiven) {
    // Builds a manifest whose names each show one warning rule, then merges another file whose
    // "One" collides with the first name.
    picture("a.png", {{1, 1}});
    IconDatabase other;
    other.addEntry("One", "", "");
    ASSERT_TRUE(testfiles::calcFile(at("other.9xy"), TargetModel::Ti92PlusV200,
                                    writePayload(other, {IconBitmap{}})));
    // name is what the manifest holds, stored is what the listing must show and warning is the
    // text after "ksicons: warning: icon N \"stored\": ".
    const struct {
        QByteArray name; // in the manifest, UTF-8
        QByteArray stored;
        QString warning; // after "ksicons: warning: icon N "stored": "; none when empty
    } rows[] = {
        {"one", "one", "icon 6 \"One\" has the same name; the shell takes this one, the first"},
        {"hi five!", "hi five!", "no program can have this name; the shell will show it for none"},
        {"tetris\xe2\x82\xac", "tetris",
         QString::fromUtf8("\"\xe2\x82\xac\" is not one of the calculator's characters and was "
                           "left out")},
        {"2d\xe2\x82\xac", "2d",
         QString::fromUtf8("\"\xe2\x82\xac\" is not one of the calculator's characters and was "
                           "left out; no program can have this name; the shell will show it for "
                           "none")},
        {"fine", "fine", ""},
    };
    // k counts icons from 1 in manifest order, which is the number each warning cites.
    QByteArray manifest;
    QString expected;
    int k = 0;
    for (const auto& row : rows) {
        manifest += "a.png\t" + row.name + "\t\n";
        ++k;
        if (!row.warning.isEmpty()) {
            expected += QStringLiteral("ksicons: warning: icon %1 \"%2\": %3\n")
                            .arg(QString::number(k), QString::fromUtf8(row.stored), row.warning);
        }
    }
    // The merged "One" comes after the five manifest rows, so it is icon 6, and its warning comes
    // last.
    expected += "ksicons: warning: icon 6 \"One\": icon 1 \"one\" has the same name; the shell "
                "takes that one, the first\n";
    testfiles::write(at("m.txt"), manifest);

    // Status 0 despite the warnings: the database is written with every name as stored.
    ASSERT_EQ(run({"create", "--model", "ti92p", "--output", at("o.9xy"), "--manifest", at("m.txt"),
                   at("other.9xy")}),
              0)
        << err.toStdString();
    EXPECT_EQ(err, expected);
    ASSERT_EQ(run({"list", at("o.9xy")}), 0);
    QString names;
    // Collects field two (the name) of each listed row, ending each with '|', to check the stored
    // names and their order.
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        names += line.section('\t', 1, 1) + '|';
    }
    // Characters the calculator lacks were left out ("tetris", "2d"), and the names that got
    // warnings kept their places.
    EXPECT_EQ(names, "one|hi five!|tetris|2d|fine|One|");
}

// The programs themselves: create, list, extract, and create again from what was extracted.
TEST_F(CliTest, RoundTripThroughTheExecutableGivesTheSameBytes) {
    // Runs the built executable as its own process and waits up to 30 s. It optionally captures
    // standard output and returns the exit code.
    auto ksicons = [&](const QStringList& arguments, QByteArray* output = nullptr) {
        QProcess process;
        process.start(QStringLiteral(KSICONS_CLI), arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        if (output) {
            *output = process.readAllStandardOutput();
        }
        return process.exitCode();
    };
    picture("a.png", {{0, 0}, {21, 0}});
    picture("b.png", {{10, 10}});
    // The second icon's name is not ASCII and its comment is empty. The listing must return the
    // same bytes.
    testfiles::write(at("m.txt"), "a.png\talpha\tfirst icon\nb.png\t\xce\xb2\xc3\xa9ta\t\n");
    ASSERT_EQ(ksicons({"create", "--model", "ti92p", "--output", at("one.9xy"), "--manifest",
                       at("m.txt")}),
              0);
    QByteArray listing;
    ASSERT_EQ(ksicons({"list", at("one.9xy")}, &listing), 0);
    // 82 = 72 + the 10 characters of "first icon"; 72 for an empty comment.
    EXPECT_EQ(listing, "1\talpha\tfirst icon\t82\n2\t\xce\xb2\xc3\xa9ta\t\t72\n");
    ASSERT_EQ(ksicons({"extract", at("one.9xy"), at("pictures")}), 0);
    // extract names each picture after its icon number, 1.bmp and 2.bmp.
    EXPECT_EQ(QDir(at("pictures")).entryList(QDir::Files), (QStringList{"1.bmp", "2.bmp"}));

    QByteArray manifest;
    // Turns each listed row into a manifest line "pictures/N.bmp\tname\tcomment". The empty piece
    // after the last newline has one field and is skipped.
    for (const QByteArray& line : listing.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 4) {
            manifest += "pictures/" + fields[0] + ".bmp\t" + fields[1] + '\t' + fields[2] + '\n';
        }
    }
    testfiles::write(at("again.txt"), manifest);
    ASSERT_EQ(ksicons({"create", "--model", "ti92p", "--output", at("two.9xy"), "--manifest",
                       at("again.txt")}),
              0);
    // A database made from its own extraction is byte for byte the first one.
    EXPECT_EQ(testfiles::read(at("two.9xy")), testfiles::read(at("one.9xy")));
    // The same bytes the converter makes from the same payload.
    const QByteArray one = testfiles::read(at("one.9xy"));
    // Keeps the bytes between the 88-byte front and the 9-byte tail, the payload, to feed the
    // converter from the same folder.
    testfiles::write(at("temp.bdd"), one.mid(88, one.size() - 88 - 9));
    QProcess converter;
    converter.setWorkingDirectory(dir.path());
    // The converter writes ksicons.9xy in its working folder, dir, which must equal one.9xy byte
    // for byte.
    converter.start(QStringLiteral(KSICONS_CONVERTER), {"-92", "icon", "temp.bdd", "ksicons"});
    ASSERT_TRUE(converter.waitForFinished(30000));
    EXPECT_EQ(testfiles::read(at("ksicons.9xy")), one);
}

// A full disk used to replace the user's file with an empty one and report success.
TEST_F(CliTest, AFullDiskFailsAndKeepsTheFilesThatWereThere) {
    // Makes 300 distinct pictures with pixel (i % 22, i / 22) black. For i = 299 that is (13, 13),
    // still inside 22 × 22.
    for (int i = 0; i < 300; ++i) {
        picture(QStringLiteral("p%1.png").arg(i), {{i % 22, i / 22}});
    }
    QByteArray manifest;
    for (int i = 0; i < 300; ++i) {
        manifest += "p" + QByteArray::number(i) + ".png\tn" + QByteArray::number(i) + "\t\n";
    }
    testfiles::write(at("m.txt"), manifest);
    testfiles::write(at("mine.9xy"), "the user's database");
    // The trailing 8192 is handed to runProgram for this run; by the test's name, the run then
    // meets a full disk. Even with --force, the user's file must keep its bytes.
    const testfiles::ProcessRun create =
        testfiles::runProgram(QStringLiteral(KSICONS_CLI),
                              {"create", "--model", "ti92p", "--force", "--output", at("mine.9xy"),
                               "--manifest", at("m.txt")},
                              dir.path(), 8192);
    EXPECT_EQ(create.exitCode, 1) << create.err.toStdString();
    EXPECT_TRUE(create.err.startsWith("ksicons: cannot write")) << create.err.toStdString();
    EXPECT_EQ(testfiles::read(at("mine.9xy")), "the user's database");

    // The same manifest written without that limit succeeds, which gives extract a large database
    // to fail on.
    ASSERT_EQ(
        run({"create", "--model", "ti92p", "--output", at("big.9xy"), "--manifest", at("m.txt")}),
        0);
    // Run with 100 in that last argument, extract must fail with "cannot write".
    const testfiles::ProcessRun extract = testfiles::runProgram(
        QStringLiteral(KSICONS_CLI), {"extract", at("big.9xy"), at("out")}, dir.path(), 100);
    EXPECT_EQ(extract.exitCode, 1) << extract.err.toStdString();
    EXPECT_TRUE(extract.err.startsWith("ksicons: cannot write")) << extract.err.toStdString();
    // Whatever extract managed to write before failing, no picture file may be left empty.
    for (const QFileInfo& file : QDir(at("out")).entryInfoList(QDir::Files)) {
        EXPECT_GT(file.size(), 0) << "no empty picture left: " << file.fileName().toStdString();
    }
}

// extract must refuse an existing target without --force. With --force it must replace a symbolic
// link and not write into the file the link points to.
TEST_F(CliTest, ExtractNeverOverwritesWithoutForceNorWritesThroughASymlink) {
    picture("a.png", {{0, 0}});
    ASSERT_EQ(run({"create", "--model", "ti89", "--output", at("one.89y"), at("a.png")}), 0);
    QDir(dir.path()).mkdir("out");
    testfiles::write(at("victim.txt"), "not yours");
    // out/1.bmp is a link to victim.txt, the exact name extract will write for icon 1.
    ASSERT_TRUE(QFile::link(at("victim.txt"), at("out/1.bmp")));

    EXPECT_EQ(run({"extract", at("one.89y"), at("out")}), 1);
    EXPECT_TRUE(err.contains("1.bmp exists; --force replaces it")) << err.toStdString();
    EXPECT_EQ(testfiles::read(at("victim.txt")), "not yours");

    // With --force the link itself is replaced: victim.txt keeps its text and out/1.bmp becomes a
    // real BMP beginning "BM".
    EXPECT_EQ(run({"extract", "--force", at("one.89y"), at("out")}), 0) << err.toStdString();
    EXPECT_EQ(testfiles::read(at("victim.txt")), "not yours")
        << "the link was replaced, not followed";
    EXPECT_FALSE(QFileInfo(at("out/1.bmp")).isSymLink());
    EXPECT_EQ(testfiles::read(at("out/1.bmp")).left(2), "BM");

    // A plain existing file is refused the same way as a link.
    testfiles::write(at("out/1.bmp"), "older picture");
    EXPECT_EQ(run({"extract", at("one.89y"), at("out")}), 1);
    EXPECT_EQ(testfiles::read(at("out/1.bmp")), "older picture");
}

// FIFOs and devices used to block forever or fill memory.
TEST_F(CliTest, FifosAndDevicesAreRefusedAtOnce) {
    // Opening a FIFO with no writer blocks and /dev/zero never ends, so each case must be refused
    // at once for the loop to finish.
    ASSERT_EQ(mkfifo(at("pipe.9xy").toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(mkfifo(at("pipe.png").toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(mkfifo(at("pipe.txt").toLocal8Bit().constData(), 0600), 0);
    picture("ok.png", {});
    const std::vector<std::pair<const char*, QStringList>> cases = {
        {"listFifo", {"list", at("pipe.9xy")}},
        {"listDevice", {"list", "/dev/zero"}},
        {"createFromFifo", {"create", "--model", "ti89", "--output", at("o.89y"), at("pipe.9xy")}},
        {"fifoPicture", {"create", "--model", "ti89", "--output", at("o.89y"), at("pipe.png")}},
        {"fifoManifest",
         {"create", "--model", "ti89", "--output", at("o.89y"), "--manifest", at("pipe.txt")}},
    };
    // Each case fails with status 1 and one line, and none writes o.89y.
    for (const auto& [label, arguments] : cases) {
        EXPECT_EQ(run(arguments), 1) << label;
        EXPECT_EQ(err.count('\n'), 1) << label << ": " << err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(at("o.89y")));
}

TEST_F(CliTest, AnOptionIsNeverTakenAsTheValueOfAnother) {
    picture("ok.png", {});
    // "--force" after --output is not a file name, so the command line is wrong (status 2), and no
    // file named "--force" appears in the working folder.
    EXPECT_EQ(run({"create", "--model", "ti89", "--output", "--force", at("ok.png")}), 2);
    EXPECT_FALSE(QFileInfo::exists("--force"));
    // Likewise --model does not take "--output" as its model, and --manifest does not take
    // "--force" as its file.
    EXPECT_EQ(run({"create", "--model", "--output", at("o.89y"), at("ok.png")}), 2);
    EXPECT_EQ(run({"create", "--model", "ti89", "--output", at("o.89y"), "--manifest", "--force"}),
              2);
}

// Control characters in a name used to break the one-line-per-icon listing.
TEST_F(CliTest, ListKeepsOneLineOfFourFieldsPerIcon) {
    // Names and comments holding tab, newline, carriage return, backslash and control bytes must
    // still list as one line of four fields per icon.
    IconDatabase db;
    db.addEntry("a\tb", "line\nbreak\\", "");
    // std::string with an explicit length of 2 keeps both control bytes.
    db.addEntry("c\rd", std::string("\x01\x1F", 2), "");
    ASSERT_TRUE(testfiles::calcFile(at("odd.9xy"), TargetModel::Ti92PlusV200,
                                    writePayload(db, {IconBitmap{}, IconBitmap{}})));
    ASSERT_EQ(run({"list", at("odd.9xy")}), 0) << err.toStdString();
    const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << out.toStdString();
    for (const QString& line : lines) {
        // Exactly three tabs per line, so none of the name's or comment's own tabs survive
        // unescaped.
        EXPECT_EQ(line.count('\t'), 3) << line.toStdString();
    }
    EXPECT_EQ(ListCommand::escaped("a\tb\\c\nd\x01"), "a\\tb\\\\c\\nd\\x01");
}

// A record padded after its comment, as other tools may write it, must come back whole.
TEST_F(CliTest, APaddedRecordMergesIntoASoundFile) {
    IconDatabase padded;
    // A record size of 78 for the three-character comment "xyz" is 3 more than 72 + 3 = 75, so
    // each record carries padding after its comment.
    padded.appendEntries({{"pad", "xyz", "", 78}, {"next", "second", "", 78}});
    IconBitmap dot{};
    // Sets the top bit of the first bitmap byte, so the two icons differ.
    dot[0] = 0x80;
    ASSERT_TRUE(testfiles::calcFile(at("padded.9xy"), TargetModel::Ti92PlusV200,
                                    writePayload(padded, {dot, IconBitmap{}})));
    ASSERT_EQ(run({"create", "--model", "ti92p", "--output", at("again.9xy"), at("padded.9xy")}), 0)
        << err.toStdString();
    ASSERT_EQ(run({"list", at("again.9xy")}), 0) << err.toStdString();
    EXPECT_EQ(out, "1\tpad\txyz\t78\n2\tnext\tsecond\t78\n");
    // Merging one padded file alone reproduces it byte for byte, padding included.
    EXPECT_EQ(testfiles::read(at("again.9xy")), testfiles::read(at("padded.9xy")));
}

// `create --model ti92p --output good.89y` used to replace a good database with a file every
// reader then refused as damaged.
TEST_F(CliTest, AVoyage200FileIsReadAndMergedAsATi92PlusOne) {
    // A TI-92 Plus payload named .9xy, and its copy under the upper-case extension .V2Y, must list
    // the same.
    IconDatabase other;
    other.addEntry("voyage", "from a V200", "");
    ASSERT_TRUE(testfiles::calcFile(at("other.9xy"), TargetModel::Ti92PlusV200,
                                    writePayload(other, {IconBitmap{}})));
    ASSERT_EQ(run({"list", at("other.9xy")}), 0) << err.toStdString();
    const QString listed = out;
    ASSERT_TRUE(listed.startsWith("1\tvoyage\tfrom a V200\t")) << listed.toStdString();
    ASSERT_TRUE(QFile::copy(at("other.9xy"), at("other.V2Y")));
    ASSERT_EQ(run({"list", at("other.V2Y")}), 0) << err.toStdString();
    EXPECT_EQ(out, listed);
    // Creating with --model ti92p into a .v2y name is accepted, and the result lists the same as
    // the source.
    ASSERT_EQ(run({"create", "--model", "ti92p", "--output", at("out.v2y"), at("other.V2Y")}), 0)
        << err.toStdString();
    ASSERT_EQ(run({"list", at("out.v2y")}), 0) << err.toStdString();
    EXPECT_EQ(out, listed);
    // A TI-89 file named for the Voyage 200 is refused as any misnamed file is.
    ASSERT_TRUE(testfiles::calcFile(at("wrong.v2y"), TargetModel::Ti89,
                                    writePayload(other, {IconBitmap{}})));
    EXPECT_EQ(run({"list", at("wrong.v2y")}), 1);
    EXPECT_TRUE(err.contains("its name says TI-92+/V200")) << err.toStdString();
}

// Each pair gives a model and an extension of the other family, upper-case extensions included.
// Even with --force the existing file keeps its bytes and the status is 2.
TEST_F(CliTest, AnOutputNamedForTheOtherCalculatorIsRefusedAndNeverWritten) {
    picture("a.png", {{0, 0}});
    const std::vector<std::pair<QString, QString>> cases = {{"ti92p", "good.89y"},
                                                            {"ti89", "good.9xy"},
                                                            {"ti89", "GOOD.9XY"},
                                                            {"ti92p", "new.89Y"},
                                                            {"ti89", "good.v2y"}};
    for (const auto& [model, output] : cases) {
        testfiles::write(at(output), "a good database");
        EXPECT_EQ(run({"create", "--model", model, "--force", "--output", at(output), at("a.png")}),
                  2)
            << output.toStdString();
        EXPECT_TRUE(err.startsWith("ksicons create: a ")) << err.toStdString();
        EXPECT_EQ(testfiles::read(at(output)), "a good database") << output.toStdString();
    }
    // Any other name stays the user's choice.
    EXPECT_EQ(run({"create", "--model", "ti89", "--output", at("icons.bin"), at("a.png")}), 0)
        << err.toStdString();
}

// Names of 24 characters, or folders of 64, used to smash the link library's stack; 9 to 16
// characters and characters the calculator lacks were sent and timed out after 10 s.
TEST_F(CliTest, ReceiveRefusesNamesTheCalculatorCannotHaveBeforeTheLinkOpens) {
    // Each bad name or folder must be refused as a command-line error before any link opens, and
    // out.89y is never made.
    struct Case {
        const char* label;
        QString name;
        QString folder;
        const char* complaint;
    };
    // Names must have 1 to 8 characters and start with a letter. "1abc", "a/b" and characters
    // outside the calculator's set are refused by that second rule.
    const std::vector<Case> cases = {
        {"name24", QString(24, 'a'), "main", "variable name must have 1 to 8"},
        {"name9", "ninechars", "main", "variable name must have 1 to 8"},
        {"name16", QString(16, 'b'), "main", "variable name must have 1 to 8"},
        {"emptyName", "", "main", "variable name must have 1 to 8"},
        {"slash", "a/b", "main", "variable name must be a letter"},
        {"digitFirst", "1abc", "main", "variable name must be a letter"},
        {"notInCharset", QString::fromUtf8("\u00e9t\u00e9"), "main",
         "variable name must be a letter"},
        {"folder64", "ksicons", QString(64, 'f'), "folder name must have 1 to 8"},
        {"folderSlash", "ksicons", "x/y", "folder name must be a letter"},
    };
    for (const Case& c : cases) {
        QStringList arguments{"receive", "--cable", "tiemu", "--model", "ti89"};
        // "main" stands for the default folder, so no --folder is passed for it.
        if (c.folder != "main") {
            arguments << "--folder" << c.folder;
        }
        arguments << c.name << at("out.89y");
        // Status 2 with "ksicons receive: the ..." shows the check happens while reading the
        // command line, before the tiemu link.
        EXPECT_EQ(run(arguments), 2) << c.label;
        EXPECT_TRUE(err.startsWith(QStringLiteral("ksicons receive: the ") + c.complaint))
            << c.label << ": " << err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(at("out.89y")));
}

// Names that are not UTF-8 used to become U+FFFD before opening: `list` of a missing name
// listed another file, `create --force` replaced another file, a Latin-1 name could not be
// opened at all.
TEST_F(CliTest, FileNamesThatAreNotUtf8NameTheirOwnFile) {
    // Each byte string, valid UTF-8 or not, must come back unchanged through toQString and
    // toStdString.
    for (const std::string& bytes :
         {std::string("caf\xe9.89y"), std::string("\xff\xfe"), std::string("\xed\xa0\x80"),
          std::string("\xc0\x80\xf4\x90\x80\x80\xe2\x82"), std::string("ok \xc3\xa9\xe2\x82\xac"),
          std::string("\xf0\x9d\x84\x9e\x80")}) {
        EXPECT_EQ(toStdString(toQString(bytes)), bytes);
    }
    // Valid UTF-8 converts exactly as QString::fromUtf8 would.
    EXPECT_EQ(toQString("\xc3\xa9\xf0\x9d\x84\x9e"), QString::fromUtf8("\xc3\xa9\xf0\x9d\x84\x9e"));

    // Qt's own file classes would lose the very bytes under test: plain std::filesystem here.
    namespace fs = std::filesystem;
    // Paths are built as byte strings so that names which are not UTF-8 reach the file system as
    // they are.
    const std::string folder = toStdString(dir.path());
    const auto readBytes = [&folder](const std::string& name) {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string replacement = "\xef\xbf\xbd.89y"; // what U+FFFD made of the names
    picture("a.png", {{3, 3}});
    ASSERT_EQ(run({"create", "--model", "ti89", "--output", at("a.89y"), at("a.png")}), 0);
    // A copy of a.89y under the replacement-character name is the file a lossy conversion would
    // open by mistake. other keeps its bytes for comparison.
    fs::copy_file(folder + "/a.89y", folder + "/" + replacement);
    const std::string other = readBytes(replacement);
    ASSERT_FALSE(other.empty());
    const std::string program = KSICONS_CLI;

    // That name does not exist, so list must fail with "cannot be opened" and not list the
    // replacement-character file.
    const auto listMissing = testfiles::runProgramWithBytes(program, {"list", "\xfe.89y"}, folder);
    EXPECT_EQ(listMissing.exitCode, 1) << listMissing.err.toStdString();
    EXPECT_TRUE(listMissing.err.contains("cannot be opened")) << listMissing.err.toStdString();

    // A name in a single-byte encoding must open as its own file and list with status 0.
    fs::copy_file(folder + "/a.89y", folder + "/caf\xe9.89y");
    const auto listLatin1 =
        testfiles::runProgramWithBytes(program, {"list", "caf\xe9.89y"}, folder);
    EXPECT_EQ(listLatin1.exitCode, 0) << listLatin1.err.toStdString();

    picture("b.png", {{9, 9}});
    // --force onto a non-UTF-8 name must write that very file and leave the replacement-character
    // file's bytes alone.
    const auto create = testfiles::runProgramWithBytes(
        program, {"create", "--model", "ti89", "--force", "--output", "\xff.89y", "b.png"}, folder);
    EXPECT_EQ(create.exitCode, 0) << create.err.toStdString();
    EXPECT_EQ(readBytes(replacement), other) << "another file replaced";
    EXPECT_TRUE(fs::exists(folder + "/\xff.89y")) << "the file itself";

    // The target folder's name is not UTF-8 either. The picture must land under it, and no folder
    // of two replacement characters may appear.
    const auto extract =
        testfiles::runProgramWithBytes(program, {"extract", "a.89y", "\xff\xfe/in"}, folder);
    EXPECT_EQ(extract.exitCode, 0) << extract.err.toStdString();
    EXPECT_TRUE(fs::exists(folder + "/\xff\xfe/in/1.bmp"));
    EXPECT_FALSE(fs::exists(folder + "/\xef\xbf\xbd\xef\xbf\xbd"));
    // Removes the byte-named entries afterwards, whose names the temporary folder's cleanup
    // through Qt might not reach.
    fs::remove_all(folder + "/\xff\xfe");
    for (const char* name : {"\xff.89y", "caf\xe9.89y"}) {
        fs::remove(folder + "/" + std::string(name));
    }
}

// A manifest's pictures were all decoded before the limits were checked: 800 lines naming a
// large picture took minutes before "too many bytes". Limits that need no pixels come first,
// so a manifest over them is refused even when its pictures could not be read at all.
TEST_F(CliTest, AManifestOverTheLimitsIsRefusedBeforeAnyPictureIsDecoded) {
    // Every line names missing.png, which does not exist. A refusal about limits therefore proves
    // no picture was opened first.
    const auto manifestOf = [](int lines, const QByteArray& comment) {
        QByteArray text;
        for (int i = 0; i < lines; ++i) {
            text += "missing.png\tn" + QByteArray::number(i) + '\t' + comment + '\n';
        }
        return text;
    };
    // 800 lines with 32-character comments go over the byte limit; 32768 lines go over the icon
    // count.
    testfiles::write(at("bytes.txt"), manifestOf(800, QByteArray(32, 'c')));
    testfiles::write(at("count.txt"), manifestOf(32768, {}));
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"bytes.txt", "one calculator variable holds at most"},
        {"count.txt", "more icons than a database holds"},
    };
    for (const auto& [manifest, complaint] : cases) {
        EXPECT_EQ(run({"create", "--model", "ti92p", "--output", at("o.9xy"), "--manifest",
                       at(manifest)}),
                  1)
            << manifest;
        EXPECT_TRUE(err.contains(complaint)) << manifest << ": " << err.toStdString();
    }
    // Within the limits, the same picture named on many lines is one picture for every icon.
    picture("dot.png", {{4, 7}});
    QByteArray same;
    for (int i = 0; i < 50; ++i) {
        same += "dot.png\td" + QByteArray::number(i) + "\t\n";
    }
    testfiles::write(at("same.txt"), same);
    ASSERT_EQ(run({"create", "--model", "ti89", "--output", at("same.89y"), "--manifest",
                   at("same.txt")}),
              0)
        << err.toStdString();
    ASSERT_EQ(run({"extract", at("same.89y"), at("same")}), 0) << err.toStdString();
    EXPECT_EQ(testfiles::read(at("same/50.bmp")), testfiles::read(at("same/1.bmp")));
}

// Names of 249 to 255 bytes were refused ("File name too long"): the temporary name added 7.
TEST_F(CliTest, OutputNamesUpToTheLongestTheFileSystemTakesAreWritten) {
    picture("a.png", {{1, 1}});
    // Total name lengths of 248, 249 and 255 characters, ".89y" included, e.g. 251 'n' + ".89y" =
    // 255.
    for (int length : {248, 249, 255}) {
        const QString name = QString(length - 4, 'n') + ".89y";
        EXPECT_EQ(run({"create", "--model", "ti89", "--output", at(name), at("a.png")}), 0)
            << length << ": " << err.toStdString();
        EXPECT_EQ(run({"list", at(name)}), 0) << length;
    }
    // a.png plus the three databases make 4 files, so no temporary file was left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4) << "no temporary left";
}

// Qt's and libpng's own warnings used to come before the companion's message.
TEST_F(CliTest, AFailurePrintsOneLineAndNoneOfQtsOwn) {
    picture("full.png", {{1, 1}});
    QByteArray cut = testfiles::read(at("full.png"));
    // Drops the last third of a valid PNG, which the image library would report on its own.
    cut.chop(cut.size() / 3);
    testfiles::write(at("cut.png"), cut);
    // Run as a separate process so that anything the libraries print reaches err. Only the
    // program's single "ksicons: " line may be there.
    const testfiles::ProcessRun create =
        testfiles::runProgram(QStringLiteral(KSICONS_CLI), {"create", "--model", "ti89", "--output",
                                                            at("o.89y"), at("cut.png")});
    EXPECT_EQ(create.exitCode, 1);
    EXPECT_EQ(create.err.count('\n'), 1) << create.err.toStdString();
    EXPECT_TRUE(create.err.startsWith("ksicons: ")) << create.err.toStdString();
}

TEST_F(CliTest, ConvertWritesAnIconInTheFormatOfItsExtension) {
    // A 200 × 100 white picture holding a dark disc of radius 40 around (100, 50).
    QImage disc(200, 100, QImage::Format_RGB32);
    disc.fill(Qt::white);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            if ((x - 100) * (x - 100) + (y - 50) * (y - 50) < 40 * 40) {
                disc.setPixel(x, y, qRgb(40, 40, 40));
            }
        }
    }
    ASSERT_TRUE(disc.save(at("disc.png")));
    struct Case {
        const char* out;
        QByteArray magic;
        QStringList options;
    };
    // out picks the format by extension, upper-case included, and magic is how that file must
    // begin: "BM", the PNG signature or "P4".
    const std::vector<Case> cases = {
        {"icon.bmp", "BM", {}},
        {"icon.png", "\x89PNG", {"--fill", "--threshold", "auto", "--dither", "atkinson"}},
        {"icon.PBM", "P4", {"--as-is", "--threshold", "200", "--invert", "--dither", "ordered"}},
        {"other.pbm", "P4", {"--dither", "none", "--fit", "--threshold", "0"}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(run(QStringList{"convert"} + c.options + QStringList{at("disc.png"), at(c.out)}),
                  0)
            << c.out << ": " << err.toStdString();
        EXPECT_TRUE(err.isEmpty()) << err.toStdString();
        // Whatever the options, the result is a 22 × 22 black-and-white icon.
        EXPECT_TRUE(testfiles::read(at(c.out)).startsWith(c.magic)) << c.out;
        const QImage icon(at(c.out));
        ASSERT_EQ(icon.size(), QSize(22, 22)) << c.out;
        EXPECT_TRUE(iconconversion::isBlackAndWhiteIcon(icon)) << c.out;
        // create takes it as it is, without a warning.
        ASSERT_EQ(run({"create", "--model", "ti89", "--force", "--output", at("o.89y"), at(c.out)}),
                  0);
        EXPECT_TRUE(err.isEmpty()) << c.out << ": " << err.toStdString();
    }
    // The default: the whole disc, letterboxed, in the middle.
    const QImage icon(at("icon.bmp"));
    EXPECT_EQ(icon.pixel(11, 11), qRgb(0, 0, 0));
    EXPECT_EQ(icon.pixel(11, 3), qRgb(255, 255, 255));
    EXPECT_EQ(icon.pixel(3, 11), qRgb(255, 255, 255));
    // Threshold 0 leaves nothing black.
    EXPECT_EQ(testfiles::read(at("other.pbm")), "P4\n22 22\n" + QByteArray(66, '\0'));
}

// BMPs the image library used to fill from memory the file never set: run with that memory filled
// two ways (glibc's MALLOC_PERTURB_, or AddressSanitizer's fill of new blocks in the sanitizer
// build), convert gives one answer, and that answer is its one-line refusal.
TEST_F(CliTest, ConvertGivesOneAnswerWhateverMemoryHeld) {
    // Three hand-made BMPs that leave part of the picture unset, each converted twice with newly
    // allocated memory filled differently.
    const std::pair<QString, QByteArray> files[] = {
        {"core.bmp", handmadebmps::coreHeaderCutShort()},
        {"palette.bmp", handmadebmps::paletteShorterThanItsBits()},
        {"runs.bmp", handmadebmps::runsThatSetNoPixel()},
    };
    struct Answer {
        int exitCode;
        QByteArray err;
        QByteArray written;
        // The defaulted comparison lets both runs be compared as a whole: status, standard error
        // and the file written.
        bool operator==(const Answer&) const = default;
    };
    for (const auto& [name, bytes] : files) {
        ASSERT_TRUE(testfiles::write(at(name), bytes));
        std::vector<Answer> answers;
        // New blocks hold 0x01 (dark grey: black at the usual threshold), then 0xFE (white).
        for (const int fill : {0x01, 0xFE}) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // glibc fills new blocks with the complement of MALLOC_PERTURB_, so passing fill ^
            // 0xFF makes them hold fill itself.
            environment.insert("MALLOC_PERTURB_", QString::number(fill ^ 0xFF));
            const QString asan = environment.value("ASAN_OPTIONS");
            // Appends to any ASAN_OPTIONS already set. max_malloc_fill_size 1 << 30 = 1073741824
            // extends the fill to blocks of up to that size.
            environment.insert("ASAN_OPTIONS",
                               asan + (asan.isEmpty() ? "" : ":") +
                                   QStringLiteral("malloc_fill_byte=%1:max_malloc_fill_size=%2")
                                       .arg(fill)
                                       .arg(1 << 30));
            QProcess process;
            process.setProcessEnvironment(environment);
            process.start(KSICONS_CLI, {"convert", at(name), at("icon.pbm")});
            ASSERT_TRUE(process.waitForFinished(60000)) << name.toStdString();
            // -1 marks a crash, so a crash cannot pass as an exit code.
            answers.push_back(
                {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                 process.readAllStandardError(), testfiles::read(at("icon.pbm"))});
            // Removes the output so the second run's written bytes cannot be the first run's.
            QFile::remove(at("icon.pbm"));
        }
        EXPECT_TRUE(answers[0] == answers[1])
            << name.toStdString() << ": " << answers[0].err.toStdString() << " / "
            << answers[1].err.toStdString();
        EXPECT_EQ(answers[0].exitCode, 1) << name.toStdString();
        EXPECT_TRUE(answers[0].err.endsWith(name.toUtf8() + " is not a picture that can be read\n"))
            << answers[0].err.toStdString();
        EXPECT_EQ(answers[0].err.count('\n'), 1) << answers[0].err.toStdString();
        EXPECT_TRUE(answers[0].written.isEmpty()) << name.toStdString();
    }
}

TEST_F(CliTest, ConvertRefusesWithoutWritingAnything) {
    picture("ok.png", {{1, 1}});
    testfiles::write(at("notes.png"), "text");
    // cut.bmp is the first 10 bytes of a PNG under a .bmp name, so its name and contents disagree.
    testfiles::write(at("cut.bmp"), testfiles::read(at("ok.png")).left(10));
    testfiles::write(at("broken.svg"), "<svg xmlns='http://www.w3.org/2000/svg'><rect");
    testfiles::write(at("kept.png"), "the user's picture");
    // gzipBomb(3000) expands to far beyond the 8388608-byte (8 × 1024 × 1024) limit the refusal
    // cites.
    testfiles::write(at("bomb.svgz"), iconpictures::gzipBomb(3000)); // 3 GB once inflated
    struct Case {
        const char* label;
        QStringList arguments;
        int status;
        QString errorPart;
    };
    // Status 1 cases are failures on reading or writing. Status 2 cases are wrong command lines,
    // which must start "ksicons convert: " and end with the convert help pointer.
    const std::vector<Case> cases = {
        {"existing", {at("ok.png"), at("kept.png")}, 1, "kept.png exists; --force replaces it"},
        {"notAPicture",
         {at("notes.png"), at("o.png")},
         1,
         "notes.png is not a picture that can be read"},
        {"cut", {at("cut.bmp"), at("o.png")}, 1, "cut.bmp is not a picture that can be read"},
        {"brokenSvg", {at("broken.svg"), at("o.png")}, 1, "broken.svg is not a picture"},
        {"compressedBomb",
         {at("bomb.svgz"), at("o.png")},
         1,
         "bomb.svgz inflates to more than 8388608 bytes"},
        {"missing", {at("missing.png"), at("o.png")}, 1, "missing.png cannot be opened"},
        {"fifo", {"/dev/zero", at("o.png")}, 1, "is not a regular file"},
        // A wrong command line: one line naming the argument, then where the help is.
        {"otherFormat", {at("ok.png"), at("o.jpg")}, 2, ".bmp, .png or .pbm"},
        {"noOutput", {at("ok.png")}, 2, "ksicons convert: OUT is missing\n"},
        {"oneOperandTooMany",
         {at("ok.png"), at("o.png"), "more.png"},
         2,
         "ksicons convert: unexpected operand more.png\n"},
        {"thresholdTooHigh",
         {"--threshold", "256", at("ok.png"), at("o.png")},
         2,
         "ksicons convert: --threshold 256: N is 0 to 255, or auto\n"},
        {"thresholdMissing",
         {"--threshold", "--fit", at("ok.png"), at("o.png")},
         2,
         "ksicons convert: --threshold takes a value, not --fit\n"},
        {"thresholdTwice",
         {"--threshold", "9", "--threshold", "auto", at("ok.png"), at("o.png")},
         2,
         "ksicons convert: --threshold is given more than once\n"},
        {"unknownDither",
         {"--dither", "random", at("ok.png"), at("o.png")},
         2,
         "ksicons convert: --dither takes none, floyd-steinberg, atkinson or ordered, not "
         "random\n"},
        {"twoFramings",
         {"--fit", "--fill", at("ok.png"), at("o.png")},
         2,
         "ksicons convert: --fit and --fill: one framing at most\n"},
        {"unknownOption",
         {"--sharpen", at("ok.png"), at("o.png")},
         2,
         "ksicons convert: unknown option --sharpen\n"},
        {"valueMissingAtTheEnd",
         {at("ok.png"), at("o.png"), "--dither"},
         2,
         "ksicons convert: missing value after '--dither'\n"},
    };
    // As in create's refusals, err has one line for status 1 and two for status 2.
    for (const Case& c : cases) {
        EXPECT_EQ(run(QStringList{"convert"} + c.arguments), c.status) << c.label;
        EXPECT_TRUE(err.contains(c.errorPart)) << c.label << ": " << err.toStdString();
        if (c.status == 1) {
            EXPECT_EQ(err.count('\n'), 1) << c.label << ": " << err.toStdString();
        } else {
            EXPECT_TRUE(err.startsWith("ksicons convert: "))
                << c.label << ": " << err.toStdString();
            EXPECT_TRUE(err.endsWith("\nTry 'ksicons convert --help'.\n"))
                << c.label << ": " << err.toStdString();
            EXPECT_EQ(err.count('\n'), 2) << c.label << ": " << err.toStdString();
        }
    }
    // No case wrote an output, and kept.png still holds its text.
    EXPECT_FALSE(QFileInfo::exists(at("o.png")));
    EXPECT_FALSE(QFileInfo::exists(at("o.jpg")));
    EXPECT_EQ(testfiles::read(at("kept.png")), "the user's picture");
    // Six files remain, exactly the six written above (ok.png, notes.png, cut.bmp, broken.svg,
    // kept.png, bomb.svgz), hidden ones counted.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 6)
        << "no temporary left";

    // --force replaces kept.png with the icon, whose pixel (1, 1) is black as in ok.png.
    ASSERT_EQ(run({"convert", "--force", at("ok.png"), at("kept.png")}), 0) << err.toStdString();
    EXPECT_EQ(QImage(at("kept.png")).pixel(1, 1), qRgb(0, 0, 0));
}

// An SVG naming other files draws none of them, and never waits on a FIFO or recurses into
// itself: each command ends on its own with an icon of the SVG's own drawing.
TEST_F(CliTest, TheCompanionDrawsAnSvgFromItsOwnBytesOnly) {
    // Black pictures that an SVG could pull in by name. Drawing any of them would blacken the icon
    // beyond the SVG's own rectangle.
    QImage black(30, 30, QImage::Format_RGB32);
    black.fill(Qt::black);
    ASSERT_TRUE(black.save(at("black.png")));
    ASSERT_TRUE(black.save(at("secret.png")));
    ASSERT_EQ(mkfifo(at("pipe.png").toLocal8Bit().constData(), 0600), 0);
    // Writes a 22 × 22 SVG whose <image> names link and whose only own drawing is a 2 × 1
    // rectangle at the top left, and returns its path.
    auto svg = [&](const QString& name, const QString& link) {
        testfiles::write(at(name), QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' "
                                                  "xmlns:xlink='http://www.w3.org/1999/xlink' "
                                                  "width='22' height='22'><image width='22' "
                                                  "height='22' xlink:href='%1'/>"
                                                  "<rect width='2' height='1'/></svg>")
                                       .arg(link)
                                       .toUtf8());
        return at(name);
    };
    // b.svg names a.svg, and the "eachOther" case below makes a.svg name b.svg, closing the loop.
    svg("b.svg", at("a.svg"));
    const std::vector<std::pair<const char*, QString>> cases = {
        {"absolute", svg("absolute.svg", at("black.png"))},
        {"relative", svg("relative.svg", "secret.png")},
        {"fifo", svg("fifo.svg", at("pipe.png"))},
        {"itself", svg("self.svg", at("self.svg"))},
        {"eachOther", svg("a.svg", at("b.svg"))},
    };
    for (const auto& [label, file] : cases) {
        // In the pictures' folder, where a relative name would be looked up.
        const testfiles::ProcessRun convert = testfiles::runProgram(
            QStringLiteral(KSICONS_CLI), {"convert", "--force", file, at("o.pbm")}, dir.path());
        ASSERT_EQ(convert.exitCode, 0) << label << ": " << convert.err.toStdString();
        // Only the rectangle is drawn: the first byte has its top two bits set, for pixels (0, 0)
        // and (1, 0), and the remaining 65 bytes are white.
        EXPECT_EQ(testfiles::read(at("o.pbm")), "P4\n22 22\n\xc0" + QByteArray(65, '\0')) << label;
        const testfiles::ProcessRun create = testfiles::runProgram(
            QStringLiteral(KSICONS_CLI),
            {"create", "--model", "ti89", "--force", "--output", at("o.89y"), file}, dir.path());
        EXPECT_EQ(create.exitCode, 0) << label << ": " << create.err.toStdString();
        // extract into dir writes 1.bmp, which must hold the same two pixels as the rectangle.
        ASSERT_EQ(run({"extract", "--force", at("o.89y"), dir.path()}), 0) << label;
        QImageIconCanvas canvas;
        EXPECT_EQ(testfiles::encoded(canvas, at("1.bmp").toStdString()),
                  testfiles::bitmapOf({{0, 0}, {1, 0}}))
            << label;
    }
}

// Qt lays out an SVG's <text> with fonts, which need a QGuiApplication: the companion, which
// starts without one, used to abort on any SVG holding text, without a word. Each command now
// draws it as the wizard does (here, in this process, under the tests' QApplication), whatever
// display the session names.
TEST_F(CliTest, AnSvgHoldingTextIsDrawnAsTheWizardDrawsIt) {
    // The SVG holds the letter W in 22-pixel type and the same 2 × 1 rectangle, so a drawing that
    // dropped the text would still show some black.
    testfiles::write(at("text.svg"), "<svg xmlns='http://www.w3.org/2000/svg' width='22' "
                                     "height='22'><text x='1' y='20' font-size='22'>W</text>"
                                     "<rect width='2' height='1'/></svg>");
    struct Case {
        const char* command;
        // "OUT" in the arguments is replaced by a file name distinct for each run, so the two
        // results can be compared.
        QStringList arguments; // OUT stands for the file written
        QString output;
    };
    const Case cases[] = {
        {"convert", {"convert", at("text.svg"), "OUT"}, "icon.pbm"},
        {"create", {"create", "--model", "ti89", "--output", "OUT", at("text.svg")}, "icons.89y"},
    };
    // Names an X11 display the companion is started with. Whatever display that is, the text must
    // still be drawn.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99"));
    for (const Case& c : cases) {
        QStringList here = c.arguments;
        // The in-process run gives the reference bytes the companion's output must match exactly.
        ASSERT_EQ(run(here.replaceInStrings("OUT", at("wizard-" + c.output))), 0)
            << c.command << ": " << err.toStdString();
        QStringList there = c.arguments;
        QProcess companion;
        companion.setProcessEnvironment(environment);
        companion.start(QStringLiteral(KSICONS_CLI),
                        there.replaceInStrings("OUT", at("companion-" + c.output)));
        ASSERT_TRUE(companion.waitForFinished(60000)) << c.command;
        const QByteArray said = companion.readAllStandardError();
        // A normal exit with status 0; an abort would show as a crash exit.
        EXPECT_EQ(companion.exitStatus(), QProcess::NormalExit) << c.command;
        EXPECT_EQ(companion.exitCode(), 0) << c.command << ": " << said.toStdString();
        EXPECT_EQ(testfiles::read(at("companion-" + c.output)),
                  testfiles::read(at("wizard-" + c.output)))
            << c.command;
    }
    // The letter itself, not only the rectangle.
    const QImage icon(at("companion-icon.pbm"));
    // Counts pixels darker than grey 128. The rectangle alone gives 2, so more than 20 means the
    // letter was drawn.
    int black = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            black += qGray(icon.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(black, 20);
}

// Line art keeps one-pixel outlines whole, the automatic reading turns a light logo on black
// into a black one on white, and under error diffusion the threshold moves the tone.
TEST_F(CliTest, ConvertReadsLineArtAndChoosesInvertFromTheBackground) {
    using namespace iconpictures;
    // Thin outlines of a circle and a house, which --line-art must keep as one connected shape.
    ASSERT_TRUE(outline({220, 220}, [](QPainter& p) {
                    p.drawEllipse(QPointF(110, 110), 88, 88);
                }).save(at("circle.png")));
    ASSERT_TRUE(outline({220, 220}, [](QPainter& p) {
                    p.drawRect(50, 100, 120, 90);
                    p.drawLine(50, 100, 110, 40);
                    p.drawLine(110, 40, 170, 100);
                }).save(at("house.png")));
    // A white disc of radius 60 (3600 = 60²) on black: the automatic reading must see the black
    // background and invert.
    ASSERT_TRUE(drawn({200, 200}, [](int x, int y) {
                    return grey((x - 100) * (x - 100) + (y - 100) * (y - 100) < 3600 ? 255 : 0);
                }).save(at("logo.png")));
    // x * 22 + y runs from 0 to 21 × 22 + 21 = 483, so the tone rises from 0 to 255 across the 484
    // pixels.
    ASSERT_TRUE(drawn({22, 22}, [](int x, int y) {
                    return grey((x * 22 + y) * 255 / 483);
                }).save(at("ramp.png")));
    // Converts with --force into o.png, so every call replaces the last, and returns the icon read
    // back.
    auto icon = [&](const QStringList& options, const QString& picture) {
        EXPECT_EQ(run(QStringList{"convert", "--force"} + options +
                      QStringList{at(picture), at("o.png")}),
                  0)
            << err.toStdString();
        return QImage(at("o.png"));
    };
    // logoBlack means a black centre on a non-black corner; logoWhite is the reverse.
    const auto logoBlack = [](const QImage& i) {
        return i.pixel(11, 11) == qRgb(0, 0, 0) && i.pixel(1, 1) != qRgb(0, 0, 0);
    };
    const auto logoWhite = [](const QImage& i) {
        return i.pixel(11, 11) != qRgb(0, 0, 0) && i.pixel(1, 1) == qRgb(0, 0, 0);
    };
    struct Case {
        const char* label;
        QStringList options;
        QString picture;
        std::function<bool(const QImage&)> holds;
    };
    // Automatic reading and line art both invert the light logo. --invert, --no-auto-invert and a
    // number given as threshold leave it white on black.
    const std::vector<Case> cases = {
        {"circleLineArt", {"--line-art"}, "circle.png", isConnected},
        {"houseLineArt", {"--line-art", "--fill"}, "house.png", isConnected},
        {"logoAutomatic", {}, "logo.png", logoBlack},
        {"logoInverted", {"--invert"}, "logo.png", logoWhite},
        {"logoAsItIs", {"--no-auto-invert"}, "logo.png", logoWhite},
        {"logoThresholdByNumber", {"--threshold", "128"}, "logo.png", logoWhite},
        {"logoLineArt", {"--line-art"}, "logo.png", logoBlack},
    };
    for (const Case& c : cases) {
        const QImage made = icon(c.options, c.picture);
        EXPECT_TRUE(c.holds(made)) << c.label << "\n" << rowsOf(made);
    }
    // With error diffusion, threshold 255 must blacken more than 300 of the 484 ramp pixels beyond
    // threshold 0.
    for (const char* dither : {"floyd-steinberg", "atkinson"}) {
        const int light = blackCount(icon({"--dither", dither, "--threshold", "0"}, "ramp.png"));
        const int dark = blackCount(icon({"--dither", dither, "--threshold", "255"}, "ramp.png"));
        EXPECT_GT(dark - light, 300) << dither << ": " << light << " to " << dark;
    }
    // Line art and Atkinson dithering are two tone choices, so together they are a command-line
    // error.
    EXPECT_EQ(run({"convert", "--line-art", "--dither", "atkinson", at("circle.png"), at("o.png")}),
              2);
}

// The gallery for scripts: one file per reading, named by its place and its reading, in a folder
// made when missing; files there are replaced only with --force, and checked before any is.
TEST_F(CliTest, ConvertWritesTheCandidatesForScripts) {
    ASSERT_TRUE(iconpictures::outline({220, 220}, [](QPainter& p) {
                    p.drawEllipse(QPointF(110, 110), 88, 88);
                }).save(at("circle.png")));
    // Two levels of the gallery path do not exist yet, so convert must make the folders.
    const QString gallery = at("gallery/of/readings");
    const QStringList names = {"1-photo.png", "2-line-art.png", "3-inverted.png", "4-dithered.png",
                               "5-atkinson.png"};
    ASSERT_EQ(run({"convert", "--fill", "--candidates", gallery, at("circle.png")}), 0)
        << err.toStdString();
    // The five readings are written in this numbered order and nothing else, hidden files
    // included.
    EXPECT_EQ(QDir(gallery).entryList(QDir::Files | QDir::Hidden, QDir::Name), names);
    for (const QString& name : names) {
        const QImage icon(gallery + '/' + name);
        EXPECT_EQ(icon.size(), QSize(22, 22)) << name.toStdString();
        EXPECT_TRUE(iconconversion::isBlackAndWhiteIcon(icon)) << name.toStdString();
    }
    EXPECT_TRUE(iconpictures::isConnected(QImage(gallery + "/2-line-art.png")));

    // Replaces one gallery file with text. The run without --force must refuse, naming the first
    // existing file, 1-photo.png, and change nothing.
    testfiles::write(gallery + "/4-dithered.png", "the user's");
    EXPECT_EQ(run({"convert", "--candidates", gallery, at("circle.png")}), 1);
    EXPECT_EQ(err, "ksicons: " + gallery + "/1-photo.png exists; --force replaces it\n");
    EXPECT_EQ(testfiles::read(gallery + "/4-dithered.png"), "the user's");
    // With --force every file is replaced, the planted text included.
    EXPECT_EQ(run({"convert", "--force", "--candidates", gallery, at("circle.png")}), 0);
    EXPECT_TRUE(QImage(gallery + "/4-dithered.png").size() == QSize(22, 22));

    // A single grey leaves the photo blank: it is not written, and the others keep their numbers.
    QImage grey(100, 100, QImage::Format_RGB32);
    grey.fill(qRgb(200, 200, 200));
    ASSERT_TRUE(grey.save(at("grey.png")));
    const QString greys = at("greys");
    ASSERT_EQ(run({"convert", "--candidates", greys, at("grey.png")}), 0) << err.toStdString();
    const QStringList written = QDir(greys).entryList(QDir::Files, QDir::Name);
    EXPECT_FALSE(written.contains("1-photo.png"));
    EXPECT_TRUE(written.contains("4-dithered.png")) << written.join(' ').toStdString();

    // The candidates are the tone choices: none may be given with them.
    for (const QStringList& wrong : {QStringList{"--threshold", "100"},
                                     {"--dither", "ordered"},
                                     {"--invert"},
                                     {"--line-art"},
                                     {at("o.png")}}) {
        EXPECT_EQ(run(QStringList{"convert", "--candidates", gallery, at("circle.png")} + wrong), 2)
            << wrong.join(' ').toStdString();
    }
}

TEST_F(CliTest, CreateWarnsAboutEachPictureThatIsNoIconYetAndStillCreates) {
    // icon.png is already an icon. large.png is 40 × 30 and grey.bmp has one grey pixel, so each
    // of those two gets a warning.
    picture("icon.png", {{2, 2}});
    QImage large(40, 30, QImage::Format_RGB32);
    large.fill(Qt::white);
    ASSERT_TRUE(large.save(at("large.png")));
    QImage grey(22, 22, QImage::Format_RGB32);
    grey.fill(qRgb(0, 0, 0));
    grey.setPixel(5, 5, qRgb(128, 128, 128));
    ASSERT_TRUE(grey.save(at("grey.bmp")));
    testfiles::write(at("m.txt"), "grey.bmp\tgrey\t\n");

    ASSERT_EQ(run({"create", "--model", "ti89", "--output", at("o.89y"), "--manifest", at("m.txt"),
                   at("icon.png"), at("large.png")}),
              0)
        << err.toStdString();
    const QString advice = ": only its pure black pixels of the top-left 22 x 22 reach the "
                           "calculator; ksicons convert makes an icon of it\n";
    // The manifest's picture is warned about before the operands, the same order the icons take.
    // icon.png gets none.
    EXPECT_EQ(err, "ksicons: warning: " + at("grey.bmp") + advice +
                       "ksicons: warning: " + at("large.png") + advice);
    ASSERT_EQ(run({"list", at("o.89y")}), 0);
    // All three icons were written despite the warnings.
    EXPECT_EQ(out.count('\n'), 3);
}

// A picture's icon name comes from its file as in the wizard: characters the calculator lacks
// dropped, cut to 8; the companion used to refuse such a file.
TEST_F(CliTest, AnIconNamedAfterItsFileDropsWhatTheCalculatorLacks) {
    // The file name holds characters the calculator lacks at its start and between the dashes.
    picture(QString::fromUtf8("\xe2\x82\xac"
                              "caf\xc3\xa9-\xe4\xb8\x80-menu.png"),
            {{2, 2}});
    ASSERT_EQ(run({"create", "--model", "ti89", "--output", at("o.89y"),
                   at(QString::fromUtf8("\xe2\x82\xac"
                                        "caf\xc3\xa9-\xe4\xb8\x80-menu.png"))}),
              0)
        << err.toStdString();
    ASSERT_EQ(run({"list", at("o.89y")}), 0);
    // The two lacking characters are dropped, and what remains of the name without its extension
    // is cut to its first eight characters, so it ends "--me".
    EXPECT_EQ(out, QString::fromUtf8("1\tcaf\xc3\xa9--me\t\t72\n"));
}
