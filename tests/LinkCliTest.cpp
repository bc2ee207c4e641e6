// ksicons send and receive: their command lines, and the refusals that come before any cable is
// opened.
#include "Cli.h"
#include "TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// One wrong command line: label names the test instance, arguments begin with the command, and
// complaint is the text expected after the command's prefix.
struct WrongLine {
    const char* label;
    QStringList arguments;
    const char* complaint; // the first line, after "ksicons COMMAND: "
};

class LinkCommandLine : public testing::TestWithParam<WrongLine> {
protected:
    // Runs the CLI in-process with both streams written into strings, so err holds exactly what
    // would go to standard error.
    static int run(const QStringList& arguments, QString& err) {
        QString out;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        const int status = Cli::run(arguments, outStream, errStream);
        // QTextStream buffers its writes; without this flush err may still be empty when the
        // caller compares it.
        errStream.flush();
        // A usage error writes nothing to standard output; any output there fails the row, even
        // when the status and message are right.
        EXPECT_TRUE(out.isEmpty());
        return status;
    }
};

} // namespace

// Wrong command lines say what is wrong and where the help is, with status 2, without touching
// any cable or file.
TEST_P(LinkCommandLine, IsAUsageError) {
    QString err;
    const WrongLine& c = GetParam();
    EXPECT_EQ(run(c.arguments, err), Cli::kUsage);
    // The command is the first argument. For SendNothing this builds "ksicons send: FILE is
    // missing\nTry 'ksicons send --help'.\n".
    const QString command = c.arguments.front();
    EXPECT_EQ(err, "ksicons " + command + ": " + c.complaint + "\nTry 'ksicons " + command +
                       " --help'.\n");
}

// Each row's label becomes its test name, such as PortZero, so labels must stay unique and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Wrong, LinkCommandLine,
    testing::Values(
        WrongLine{"SendNothing", {"send"}, "FILE is missing"},
        WrongLine{
            "SendOnlyOptions", {"send", "--cable", "tiemu", "--port", "2"}, "FILE is missing"},
        WrongLine{
            "CableWithoutValue", {"send", "a.89y", "--cable"}, "missing value after '--cable'"},
        WrongLine{"CableTakingAnOption",
                  {"send", "--cable", "--port", "1", "a.89y"},
                  "--cable takes a value, not --port"},
        WrongLine{"UnknownCable",
                  {"send", "--cable", "parallel", "a.89y"},
                  "--cable takes usb, silverlink, directlink, graylink, blacklink or tiemu, not "
                  "parallel"},
        WrongLine{"PortZero", {"send", "--port", "0", "a.89y"}, "--port takes 1, 2, 3 or 4, not 0"},
        WrongLine{"PortFive", {"send", "--port", "5", "a.89y"}, "--port takes 1, 2, 3 or 4, not 5"},
        WrongLine{"PortNotANumber",
                  {"send", "--port", "one", "a.89y"},
                  "--port takes 1, 2, 3 or 4, not one"},
        WrongLine{"PortTakingAnOption",
                  {"send", "--port", "--force", "a.89y"},
                  "--port takes a value, not --force"},
        WrongLine{"SendUnknownOption", {"send", "--force", "a.89y"}, "unknown option --force"},
        WrongLine{"ReceiveWithoutModel", {"receive", "ksicons", "out.89y"}, "--model is missing"},
        WrongLine{"ReceiveUnknownModel",
                  {"receive", "--model", "ti83", "ksicons", "o.89y"},
                  "--model takes ti89, ti92p or v200, not ti83"},
        WrongLine{"ModelTakingAnOption",
                  {"receive", "--model", "--force", "ksicons", "o.89y"},
                  "--model takes a value, not --force"},
        WrongLine{"ModelTwice",
                  {"receive", "--model", "ti89", "--model", "v200", "k", "o"},
                  "--model is given more than once"},
        WrongLine{
            "ReceiveWithoutOutput", {"receive", "--model", "ti89", "ksicons"}, "OUT is missing"},
        WrongLine{"ReceiveThreeNames",
                  {"receive", "--model", "ti89", "a", "b", "c"},
                  "unexpected operand c"},
        WrongLine{"FolderTakingAnOption",
                  {"receive", "--model", "ti89", "--folder", "--force", "k", "o"},
                  "--folder takes a value, not --force"},
        WrongLine{"FolderWithoutValue",
                  {"receive", "--model", "ti89", "k", "o", "--folder"},
                  "missing value after '--folder'"},
        WrongLine{"EmptyFolder",
                  {"receive", "--model", "ti89", "--folder", "", "k", "o"},
                  "--folder takes a value, not nothing"},
        WrongLine{"ProgramsUnknownModel",
                  {"programs", "--model", "ti83"},
                  "--model takes ti89, ti92p or v200, not ti83"},
        WrongLine{"ProgramsDatabaseWithoutValue",
                  {"programs", "--database"},
                  "missing value after '--database'"},
        WrongLine{"ProgramsUnknownCable",
                  {"programs", "--cable", "parallel"},
                  "--cable takes usb, silverlink, directlink, graylink, blacklink or tiemu, not "
                  "parallel"},
        WrongLine{"ProgramsFilesAndACable",
                  {"programs", "--cable", "tiemu", "a.89p"},
                  "FILE... or a calculator (--cable, --port, --model), not both"},
        WrongLine{"ProgramsFilesAndAModel",
                  {"programs", "--model", "ti89", "a.89p"},
                  "FILE... or a calculator (--cable, --port, --model), not both"}),
    [](const auto& row) { return std::string(row.param.label); });

namespace {

// Each test gets a fresh temporary directory, and err keeps what the last run printed.
class LinkCommandRefusal : public testing::Test {
protected:
    QTemporaryDir dir;
    QString err;

    int run(const QStringList& arguments) {
        // The message is cleared so that each run stands alone. SendChecksEveryFileFirst runs
        // three times, and without this the messages would pile up.
        err.clear();
        QString out;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        const int status = Cli::run(arguments, outStream, errStream);
        errStream.flush();
        return status;
    }
};

} // namespace

// These fail before any cable is opened: a real calculator would be left alone, and the
// emulator's cable is not needed to check them.
TEST_F(LinkCommandRefusal, ReceiveKeepsAnExistingOutputWithoutForce) {
    const QString existing = dir.filePath("kept.89y");
    testfiles::write(existing, "keep me");
    // The status is kFailed, not kUsage: the command line is well formed, and only the existing
    // file stops it.
    EXPECT_EQ(run({"receive", "--cable", "tiemu", "--model", "ti89", "ksicons", existing}),
              Cli::kFailed);
    EXPECT_EQ(err, "ksicons: " + existing + " exists; --force replaces it\n");
    // The file still holds its old bytes, so nothing was written to it, not even in part.
    EXPECT_EQ(testfiles::read(existing), "keep me");
}

TEST_F(LinkCommandRefusal, SendChecksEveryFileFirst) {
    const QString text = dir.filePath("notes.89y");
    testfiles::write(text, "not a calculator file");
    const QString missing = dir.filePath("missing.9xy");
    const QString ti89 = QStringLiteral(KSICONS_TEST_DATA "/games.89y");
    const QString ti92 = QStringLiteral(KSICONS_TEST_DATA "/mixed.9xy");
    // The bad file comes last in one run and first in the other. Either way the send must fail
    // naming it, so every file is checked before any goes out.
    for (const QStringList& files : {QStringList{ti89, text}, QStringList{missing, ti89}}) {
        EXPECT_EQ(run(QStringList{"send", "--cable", "tiemu"} + files), Cli::kFailed);
        // This picks the bad file. For {ti89, text} the first is ti89, so index 1 gives text. For
        // {missing, ti89} index 0 gives missing.
        EXPECT_TRUE(err.startsWith("ksicons: " + files.value(files.first() == ti89 ? 1 : 0)))
            << err.toStdString();
        // Only one line is printed, so checking stops at the first bad file.
        EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    }
    // Both files are sound on their own. A .9xy after a .89y mixes calculator families, and the
    // later file is named against the first.
    EXPECT_EQ(run({"send", "--cable", "tiemu", ti89, ti92}), Cli::kFailed);
    EXPECT_EQ(err, "ksicons: " + ti92 + " is for another calculator than " + ti89 + "\n");
}

// A TI-89 variable received as back.9xy used to be written, then refused by every reader.
TEST_F(LinkCommandRefusal, ReceiveRefusesAnOutputNamedForTheOtherCalculator) {
    const QString output = dir.filePath("back.9xy");
    // The mismatch lies in the command line itself, the extension against --model, so this is a
    // usage error and not a failure.
    EXPECT_EQ(run({"receive", "--cable", "tiemu", "--model", "ti89", "ksicons", output}),
              Cli::kUsage);
    EXPECT_TRUE(
        err.startsWith("ksicons receive: a variable of this calculator is a .89y file, not .9xy\n"))
        << err.toStdString();
    // The refusal comes before any receive, so OUT is never created.
    EXPECT_FALSE(QFileInfo::exists(output));
}

// The library's own fopen used to wait forever on a FIFO.
TEST_F(LinkCommandRefusal, SendRefusesAFifoAtOnce) {
    const QString fifo = dir.filePath("pipe.89y");
    // ASSERT stops the test if the FIFO cannot be made, since the rest depends on it.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // Opening a FIFO for reading blocks until some writer opens it. The expected message shows the
    // file's type is checked first, so nothing waits on a writer that never comes.
    EXPECT_EQ(run({"send", "--cable", "tiemu", fifo}), Cli::kFailed);
    EXPECT_TRUE(err.contains("is not a regular file")) << err.toStdString();
}
