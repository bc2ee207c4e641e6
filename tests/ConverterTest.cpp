/*
 * Runs the converter as a child process in a temporary folder and checks the calculator variable
 * it writes against testfiles' reader, fixed byte offsets and golden files. It also checks that
 * every refusal or failed write leaves one error line and no new or changed output. The
 * ConverterTest fixture owns the folder: input() writes temp.bdd there, and run() starts the
 * program with that folder as working directory, so the output named ksicons.89y or ksicons.9xy
 * lands beside it. The two CalcFile tests call CalcFile and calcfile directly, without the
 * program.
 */
#include "TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

class ConverterTest : public testing::Test {
protected:
    QTemporaryDir dir;

    struct Run {
        int exitCode;
        QByteArray error;
    };
    // Waits up to 30 seconds for the program to end; a crash reports -1 instead of whatever exit
    // code Qt holds, so a crash never passes for a chosen exit code.
    Run run(const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(KSICONS_CONVERTER), arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardError()};
    }

    // Fills size bytes with i * 7 + 3 cut to a char, so neighbouring bytes differ and a payload at
    // the wrong offset shows. Writes them as temp.bdd and returns them for comparison.
    QByteArray input(int size) {
        QByteArray bytes(size, 0);
        for (int i = 0; i < size; ++i) {
            bytes[i] = static_cast<char>(i * 7 + 3);
        }
        testfiles::write(dir.filePath("temp.bdd"), bytes);
        return bytes;
    }
};

} // namespace

struct WrapCase {
    const char* label;
    friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.label; }
    const char* calculatorSwitch;
    const char* output;
    const char* signature;
    int inputSize;
};

class ConverterWraps : public ConverterTest, public testing::WithParamInterface<WrapCase> {};

// Checks the layout around the payload. For 90 input bytes, the bytes at 86 and 87 hold 90 + 7 =
// 97 high byte first (0 and 97), and bytes 88 to 177 are the input. The seven bytes after that are
// a zero, the tag icon, a zero and 0xF8, which is the 7 counted in the size.
TEST_P(ConverterWraps, AVariableThatLibtifilesReadsBack) {
    const WrapCase& c = GetParam();
    const QByteArray bytes = input(c.inputSize);
    const Run result = run({c.calculatorSwitch, "icon", "temp.bdd", "ksicons"});
    ASSERT_EQ(result.exitCode, 0) << result.error.toStdString();
    const QString output = dir.filePath(c.output);

    const std::optional<CalcFile> contents = testfiles::readCalcFile(output); // checksum too
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->folder, "main");
    EXPECT_EQ(contents->varName, "ksicons");
    EXPECT_EQ(contents->type, 0x1C);

    const QByteArray file = testfiles::read(output);
    EXPECT_EQ(file.mid(88, bytes.size()), bytes);
    const std::size_t following = static_cast<std::size_t>(bytes.size()) + 7;
    EXPECT_EQ(static_cast<std::uint8_t>(file[86]), following >> 8);
    EXPECT_EQ(static_cast<std::uint8_t>(file[87]), following & 0xFF);
    EXPECT_EQ(file.mid(88 + bytes.size(), 7), QByteArray("\0icon\0\xF8", 7));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "only input and output";
}

// The empty and 65511-byte rows are the bounds of accepted input; one byte more, 65512, is refused
// among the ConverterRefuses rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConverterWraps,
    testing::Values(WrapCase{"ti89", "-89", "ksicons.89y", "**TI89**", 90},
                    WrapCase{"ti92plus", "-92", "ksicons.9xy", "**TI92P*", 90},
                    WrapCase{"emptyInput", "-89", "ksicons.89y", "**TI89**", 0},
                    WrapCase{"largestInput", "-92", "ksicons.9xy", "**TI92P*", 65511}),
    [](const auto& row) { return row.param.label; });

// Two runs on the same input must give the same bytes, so nothing in the output may change from
// one run to the next.
TEST_F(ConverterTest, OutputIsReproducible) {
    input(200);
    ASSERT_EQ(run({"-89", "icon", "temp.bdd", "ksicons"}).exitCode, 0);
    const QByteArray first = testfiles::read(dir.filePath("ksicons.89y"));
    ASSERT_EQ(run({"-89", "icon", "temp.bdd", "ksicons"}).exitCode, 0);
    EXPECT_EQ(testfiles::read(dir.filePath("ksicons.89y")), first);
}

struct RefusalCase {
    const char* label;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }
    QStringList arguments;
    int inputSize;
};

class ConverterRefuses : public ConverterTest, public testing::WithParamInterface<RefusalCase> {};

// Whatever the refusal, the message starts with the program's name and fits on one line, and
// temp.bdd is the only file left in the folder.
TEST_P(ConverterRefuses, WithOneLineOnStandardErrorAndNoOutput) {
    input(GetParam().inputSize);
    const Run result = run(GetParam().arguments);
    EXPECT_NE(result.exitCode, 0);
    const QByteArray& error = result.error;
    EXPECT_TRUE(error.startsWith("ttbin2oth: ")) << error.toStdString();
    EXPECT_EQ(error.count('\n'), 1) << error.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"temp.bdd"});
}

// Each row breaks one rule: too few arguments, an unknown model switch, a missing input or one
// that is a folder, a name with a path or of nine characters, an empty tag, or one byte past the
// 65511 limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConverterRefuses,
    testing::Values(RefusalCase{"noArguments", {}, 10},
                    RefusalCase{"tooFewArguments", {"-89", "icon", "temp.bdd"}, 10},
                    RefusalCase{"unknownSwitch", {"-83", "icon", "temp.bdd", "ksicons"}, 10},
                    RefusalCase{"missingInput", {"-89", "icon", "nothing.bdd", "ksicons"}, 10},
                    RefusalCase{"inputIsAFolder", {"-89", "icon", ".", "ksicons"}, 10},
                    RefusalCase{"nameWithPath", {"-89", "icon", "temp.bdd", "../ksicons"}, 10},
                    RefusalCase{"nameTooLong", {"-89", "icon", "temp.bdd", "ksicons12"}, 10},
                    RefusalCase{"emptyTag", {"-89", "", "temp.bdd", "ksicons"}, 10},
                    RefusalCase{"inputTooLarge", {"-89", "icon", "temp.bdd", "ksicons"}, 65512}),
    [](const auto& row) { return row.param.label; });

// With tag ab, the wrap is the size word 7 (2 content bytes, a zero, a and b, a zero, 0xF8), then
// the content and that trailer; with tag icon, the largest content allowed is 65511.
TEST(CalcFile, LimitFollowsFromTheHeapBlock) {
    EXPECT_EQ(calcfile::maxContentSize("icon"), 65511u);
    const std::vector<std::uint8_t> content = {1, 2};
    EXPECT_EQ(CalcFile::wrap(TargetModel::Ti89, "ab", "ab", content).data,
              (std::vector<std::uint8_t>{0x00, 0x07, 1, 2, 0, 'a', 'b', 0, 0xF8}));
}

// Files kept in tests/data were made by this program; wrapping their payload again must give
// them back byte for byte.
TEST_F(ConverterTest, GoldenFilesComeOutByteForByte) {
    const std::vector<std::pair<QString, QString>> cases = {{"games.89y", "-89"},
                                                            {"mixed.9xy", "-92"}};
    for (const auto& [name, calculatorSwitch] : cases) {
        const QByteArray golden = testfiles::read(QStringLiteral(KSICONS_TEST_DATA "/") + name);
        ASSERT_GT(golden.size(), 88 + 9) << name.toStdString();
        // Drops the 88-byte head and the last 9 bytes, which hold the 7-byte trailer and two more,
        // leaving the payload the converter was given for that file.
        testfiles::write(dir.filePath("temp.bdd"), golden.mid(88, golden.size() - 88 - 9));
        ASSERT_EQ(run({calculatorSwitch, "icon", "temp.bdd", "ksicons"}).exitCode, 0);
        // name.right(4) keeps .89y or .9xy, the extension the converter gives to ksicons.
        EXPECT_EQ(testfiles::read(dir.filePath("ksicons" + name.right(4))), golden)
            << name.toStdString();
    }
}

// A disk that fills up while the file is written used to leave an empty file and exit 0.
TEST_F(ConverterTest, AFullDiskIsAFailureAndLeavesNoFile) {
    // The largest accepted input makes the largest file, far more than the 4096 handed to
    // runProgram for this run. The older ksicons.9xy written next must survive the failed write.
    input(65511);
    testfiles::write(dir.filePath("ksicons.9xy"), "older");
    const testfiles::ProcessRun result =
        testfiles::runProgram(QStringLiteral(KSICONS_CONVERTER),
                              {"-92", "icon", "temp.bdd", "ksicons"}, dir.path(), 4096);
    EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
    EXPECT_TRUE(result.err.startsWith("ttbin2oth: cannot write ksicons.9xy: "))
        << result.err.toStdString();
    EXPECT_EQ(testfiles::read(dir.filePath("ksicons.9xy")), "older");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"ksicons.9xy", "temp.bdd"}))
        << "no temporary file left behind";
}

TEST_F(ConverterTest, ARenameThatFailsIsAFailureAndLeavesNoFile) {
    input(90);
    // A non-empty folder with the output's name makes the final rename fail, because rename cannot
    // put a file in place of a non-empty directory. The folder stays, and no output or temporary
    // file remains.
    ASSERT_TRUE(QDir(dir.path()).mkpath("ksicons.89y/inside"));
    const Run result = run({"-89", "icon", "temp.bdd", "ksicons"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.error.startsWith("ttbin2oth: cannot write ksicons.89y: "))
        << result.error.toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath("ksicons.89y/inside")).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"temp.bdd"});
}

TEST_F(ConverterTest, AFifoAsInputIsRefusedAtOnce) {
    // Opening a FIFO for reading blocks until a writer comes, so a converter that opened it would
    // hang until run() gives up after 30 seconds. The refusal must come from checking the file's
    // type first.
    ASSERT_EQ(mkfifo(dir.filePath("temp.bdd").toLocal8Bit().constData(), 0600), 0);
    const Run result = run({"-89", "icon", "temp.bdd", "ksicons"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.error.contains("is not a regular file")) << result.error.toStdString();
}

TEST(CalcFile, AVariableLargerThanAHeapBlockIsRefusedForWhatItIs) {
    QTemporaryDir dir;
    CalcFile file;
    // One byte past kMaxHeapBlock: write must refuse with a message of its own and create no file.
    file.data.assign(calcfile::kMaxHeapBlock + 1, 0);
    const Status written =
        file.write(dir.filePath("big.89y").toStdString(), fileio::Existing::Replace);
    EXPECT_FALSE(written.ok());
    EXPECT_NE(written.error().find("does not fit in the calculator"), std::string::npos)
        << written.error();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}
