// The companion's man page, made from its template and the commands' definitions.
#include "ManualPage.h"
#include "Cli.h"
#include "TestFiles.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// A made-up command with a two-line help text, a plain option and an option whose value is up or
// down; the template has no hand-written text for it, so its description must come from the help.
const CommandLine::Definition& tidyDefinition() {
    // Kept in a function-local static, so the returned reference stays valid for as long as
    // kCommands calls this function.
    static const CommandLine::Definition tidy{
        QStringLiteral("tidy"),
        QStringLiteral("[--force] FILE..."),
        QStringLiteral("sorts the icons of FILE\nby name"),
        {QCommandLineOption(QStringLiteral("force"), QStringLiteral("replaces FILE")),
         QCommandLineOption(QStringLiteral("order"), QStringLiteral("up or down"),
                            QStringLiteral("up|down"))},
        1,
        -1,
        {{QStringLiteral("FILE"), CommandLine::Files::Calculator}},
        {{QStringLiteral("order"), {QStringLiteral("up"), QStringLiteral("down")}}}};
    return tidy;
}

// Shares --force with tidy but has hand-written text in the template, which must take the place of
// its help.
const CommandLine::Definition& wipeDefinition() {
    static const CommandLine::Definition wipe{
        QStringLiteral("wipe"),
        QStringLiteral("[--force] NAME"),
        QStringLiteral("wipes NAME"),
        {QCommandLineOption(QStringLiteral("force"), QStringLiteral("without asking"))},
        1,
        1,
        {{QStringLiteral("NAME"), CommandLine::Files::None}}};
    return wipe;
}

// Making a page never runs a command, so each command's run does nothing.
int runNothing(const QStringList&, QTextStream&, QTextStream&) {
    return 0;
}

const std::vector<Command> kCommands = {{tidyDefinition, runNothing}, {wipeDefinition, runNothing}};

// Each @ marker line is replaced by generated text or removed; the lines between "@command wipe"
// or "@option order" and "@end" are hand-written text for that command or option.
const QString kTemplate = QStringLiteral(".TH T 1\n"
                                         ".SH SYNOPSIS\n"
                                         ".\\\" @synopsis\n"
                                         ".SH COMMANDS\n"
                                         ".\\\" @commands\n"
                                         ".\\\" @command wipe\n"
                                         "Wipes it, by hand.\n"
                                         ".\\\" @end\n"
                                         ".SH OPTIONS\n"
                                         ".\\\" @options\n"
                                         ".\\\" @option order\n"
                                         "The order, by hand.\n"
                                         ".\\\" @end\n");

} // namespace

TEST(ManualPage, MakesSynopsisCommandsAndOptionsFromTheDefinitions) {
    const Result<QString> page = ManualPage::make(kTemplate, kCommands);
    ASSERT_TRUE(page) << page.error();
    // Each synopsis line is followed by .br, names are bold, arguments italic and hyphens escaped.
    // Help is joined onto one line, capitalized and closed with a period. --force, taken by both
    // commands, is listed once with tidy's help rather than wipe's.
    EXPECT_EQ(*page, QStringLiteral(
                         ".TH T 1\n"
                         ".SH SYNOPSIS\n"
                         "\\fBksicons\\fR \\fBtidy\\fR [\\fB\\-\\-force\\fR] \\fIFILE\\fR...\n"
                         ".br\n"
                         "\\fBksicons\\fR \\fBwipe\\fR [\\fB\\-\\-force\\fR] \\fINAME\\fR\n"
                         ".br\n"
                         ".SH COMMANDS\n"
                         // Without a hand-written text: its help, as a sentence.
                         ".TP\n\\fBtidy\\fR \\fIFILE\\fR...\n"
                         "Sorts the icons of FILE by name.\n"
                         ".TP\n\\fBwipe\\fR \\fINAME\\fR\n"
                         "Wipes it, by hand.\n"
                         ".SH OPTIONS\n"
                         // Once, with every command that takes it.
                         ".TP\n\\fB\\-\\-force\\fR\n(\\fBtidy\\fR, \\fBwipe\\fR) Replaces FILE.\n"
                         ".TP\n\\fB\\-\\-order\\fR \\fBup\\fR|\\fBdown\\fR\n(\\fBtidy\\fR)\n"
                         "The order, by hand.\n"));
}

// Text about a command or option that is gone would mislead the reader.
TEST(ManualPage, RefusesATemplateDescribingWhatIsNotThere) {
    // A block about the command shred or the option colour, neither of which exists, must make the
    // whole page fail with an error that names it; options are named with their two hyphens.
    for (const QString& block : {QStringLiteral(".\\\" @command shred\nShreds.\n.\\\" @end\n"),
                                 QStringLiteral(".\\\" @option colour\nColours.\n.\\\" @end\n")}) {
        const Result<QString> page = ManualPage::make(kTemplate + block, kCommands);
        ASSERT_FALSE(page) << block.toStdString();
        EXPECT_NE(page.error().find(block.contains(QLatin1String("shred")) ? "shred" : "--colour"),
                  std::string::npos)
            << page.error();
    }
}

// The page the build installs: every command and every option of the companion, no marker of
// the template left, and nothing groff warns about.
TEST(ManualPage, TheInstalledPageDescribesEveryCommandAndOption) {
    // KSICONS_MAN_PAGE is the page the build made, read from disk; it must not be empty and must
    // have no template marker left.
    const QString page = QString::fromUtf8(testfiles::read(QStringLiteral(KSICONS_MAN_PAGE)));
    ASSERT_FALSE(page.isEmpty());
    EXPECT_FALSE(page.contains(QStringLiteral("\\\" @"))) << "a marker of the template is left";
    // Every command from Cli::commands needs a .TP entry and a synopsis line, and each of its
    // options needs a .TP entry under the option's first name, escaped the way ManualPage::escaped
    // writes it.
    for (const Command& command : Cli::commands()) {
        const CommandLine::Definition& d = command.definition();
        EXPECT_TRUE(page.contains(QStringLiteral(".TP\n\\fB%1\\fR").arg(d.name)))
            << d.name.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("\\fBksicons\\fR \\fB%1\\fR").arg(d.name)))
            << d.name.toStdString() << " has no synopsis";
        for (const QCommandLineOption& option : d.options) {
            const QString name = option.names().constFirst();
            EXPECT_TRUE(page.contains(QStringLiteral(".TP\n\\fB%1\\fR")
                                          .arg(ManualPage::escaped(QStringLiteral("--") + name))))
                << name.toStdString();
        }
    }
    // The groff check runs only where groff can be found; failures in the checks above still count
    // when it is skipped.
    const QString groff = QStandardPaths::findExecutable(QStringLiteral("groff"));
    if (groff.isEmpty()) {
        GTEST_SKIP() << "groff is not installed";
    }
    QProcess check;
    // -man reads the file as a man page, -ww turns on all warnings and -z discards the formatted
    // output, so only warnings and errors reach stderr, and any of them fails the test.
    check.start(groff, {QStringLiteral("-man"), QStringLiteral("-ww"), QStringLiteral("-z"),
                        QStringLiteral(KSICONS_MAN_PAGE)});
    // groff gets 30 seconds to finish before the test fails.
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0);
    EXPECT_EQ(check.readAllStandardError(), QByteArray());
}
