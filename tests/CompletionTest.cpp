// The shell completions made from the commands' definitions: bash's run as bash runs them, zsh's
// and fish's read by their shells when these are installed.
#include "Cli.h"
#include "ShellCompletion.h"
#include "TestFiles.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What bash offers for line ("ksicons create --mo"; a trailing space starts a new word), as
// bash-completion calls the function: COMP_WORDS and COMP_CWORD set, COMPREPLY read back.
QStringList bashOffers(const QString& script, const QString& line, const QString& folder) {
    const testfiles::ProcessRun ran = testfiles::runProgram(
        QStringLiteral("bash"),
        {QStringLiteral("-c"),
         QStringLiteral("source \"$1\" && read -ra COMP_WORDS <<<\"$2\"; [[ $2 == *' ' ]] && "
                        "COMP_WORDS+=(''); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _ksicons; "
                        "printf '%s\\n' \"${COMPREPLY[@]}\""),
         QStringLiteral("bash"), script, line},
        folder);
    EXPECT_EQ(ran.exitCode, 0) << ran.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(ran.err), QString()) << line.toStdString();
    QStringList offers = QString::fromUtf8(ran.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    offers.sort();
    return offers;
}

// A command the generator has never heard of.
const CommandLine::Definition& frobDefinition() {
    static const CommandLine::Definition frob{
        QStringLiteral("frob"),
        QStringLiteral("--level low|high PICTURE"),
        QStringLiteral("frobs a picture"),
        {QCommandLineOption(QStringLiteral("level"), QStringLiteral("how much"),
                            QStringLiteral("low|high"))},
        1,
        1,
        {{QStringLiteral("PICTURE"), CommandLine::Files::Picture}},
        {{QStringLiteral("level"), {QStringLiteral("low"), QStringLiteral("high")}}}};
    return frob;
}

class Completion : public testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"games.89y", "MIXED.9XY", "logo.png", "photo.JPG", "notes.txt"}) {
            ASSERT_TRUE(testfiles::write(dir.filePath(QString::fromLatin1(file)), "x"));
        }
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("icons")));
    }

    QTemporaryDir dir;
};

} // namespace

// The script the build installs, made from the companion's own commands.
TEST_F(Completion, BashCompletesCommandsOptionsTheirValuesAndFilesOfTheirKind) {
    const QString script = QStringLiteral(KSICONS_COMPLETIONS_DIR "/ksicons");
    ASSERT_TRUE(QFileInfo::exists(script));
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"ksicons cr", {"create"}},
        {"ksicons c", {"convert", "create"}},
        {"ksicons create --mo", {"--model"}},
        {"ksicons create --model ", {"ti89", "ti92p", "v200"}},
        {"ksicons receive --model t", {"ti89", "ti92p"}},
        {"ksicons convert --dither a", {"atkinson"}},
        {"ksicons send --cable ",
         {"blacklink", "directlink", "graylink", "silverlink", "tiemu", "usb"}},
        {"ksicons help re", {"receive"}},
        // Operands and values that name files: only files of their kind, and folders to reach
        // them, whatever the extension's case.
        {"ksicons list ", {"MIXED.9XY", "games.89y", "icons"}},
        {"ksicons create --model ti89 --output ", {"MIXED.9XY", "games.89y", "icons"}},
        {"ksicons create --model ti89 --output o.89y ",
         {"MIXED.9XY", "games.89y", "icons", "logo.png", "photo.JPG"}},
        {"ksicons convert ", {"icons", "logo.png", "photo.JPG"}},
        {"ksicons extract games.89y ", {"icons"}},
        {"ksicons create --model ti89 --output o.89y --manifest ",
         {"MIXED.9XY", "games.89y", "icons", "logo.png", "notes.txt", "photo.JPG"}},
        // A name on the calculator, or a value of free text: nothing to offer.
        {"ksicons receive --model ti89 ", {}},
        {"ksicons receive --folder ", {}},
    };
    for (const auto& [line, expected] : cases) {
        EXPECT_EQ(bashOffers(script, line, dir.path()), expected) << line.toStdString();
    }
}

// Whatever command is defined is completed, with no word about it in the generator.
TEST_F(Completion, ACommandAddedToTheCompanionIsCompleted) {
    std::vector<Command> commands = Cli::commands();
    commands.push_back(
        {frobDefinition, [](const QStringList&, QTextStream&, QTextStream&) { return 0; }});
    const QString script = dir.filePath(QStringLiteral("ksicons.bash"));
    ASSERT_TRUE(testfiles::write(
        script, ShellCompletion::script(ShellCompletion::Shell::Bash, commands).toUtf8()));
    EXPECT_EQ(bashOffers(script, "ksicons fr", dir.path()), QStringList{"frob"});
    EXPECT_EQ(bashOffers(script, "ksicons frob --", dir.path()),
              (QStringList{"--help", "--level"}));
    EXPECT_EQ(bashOffers(script, "ksicons frob --level ", dir.path()),
              (QStringList{"high", "low"}));
    EXPECT_EQ(bashOffers(script, "ksicons frob ", dir.path()),
              (QStringList{"icons", "logo.png", "photo.JPG"}));
    for (const ShellCompletion::Shell shell :
         {ShellCompletion::Shell::Zsh, ShellCompletion::Shell::Fish}) {
        const QString text = ShellCompletion::script(shell, commands);
        EXPECT_TRUE(text.contains(QStringLiteral("frob"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("low high"))) << text.toStdString();
    }
}

// zsh and fish read their scripts (checked where those shells are installed); fish completes
// as bash does.
TEST_F(Completion, ZshAndFishReadTheirScripts) {
    const QString zsh = QStandardPaths::findExecutable(QStringLiteral("zsh"));
    const QString fish = QStandardPaths::findExecutable(QStringLiteral("fish"));
    if (zsh.isEmpty() && fish.isEmpty()) {
        GTEST_SKIP() << "neither zsh nor fish is installed";
    }
    if (!zsh.isEmpty()) {
        const testfiles::ProcessRun read = testfiles::runProgram(
            zsh, {QStringLiteral("-n"), QStringLiteral(KSICONS_COMPLETIONS_DIR "/_ksicons")},
            dir.path());
        EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
    }
    if (!fish.isEmpty()) {
        const QString script = QStringLiteral(KSICONS_COMPLETIONS_DIR "/ksicons.fish");
        const testfiles::ProcessRun read =
            testfiles::runProgram(fish, {QStringLiteral("-n"), script}, dir.path());
        EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
        const testfiles::ProcessRun offered = testfiles::runProgram(
            fish,
            {QStringLiteral("-c"),
             QStringLiteral("source %1; complete -C 'ksicons cr'; complete -C 'ksicons "
                            "create --model '")
                 .arg(script)},
            dir.path());
        EXPECT_EQ(offered.exitCode, 0) << offered.err.toStdString();
        QStringList words;
        for (const QString& line :
             QString::fromUtf8(offered.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            words << line.section(QLatin1Char('\t'), 0, 0);
        }
        EXPECT_EQ(words, (QStringList{"create", "ti89", "ti92p", "v200"}));
    }
}
