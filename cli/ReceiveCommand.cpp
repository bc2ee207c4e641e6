/*
 * Implements the receive command's definition and run. run parses the cable options and the model,
 * then checks NAME and the folder as calculator names. It refuses an OUT whose extension belongs
 * to the other calculator family, and an existing OUT without --force. Then it opens the link and
 * receives the variable into OUT. Unless --raw is given, the variable must pass
 * IconFileReader::checkDatabase before OUT is written. Bad arguments give Cli::kUsage, a failed
 * link or transfer gives Cli::kFailed, and name and family refusals return what
 * CommandLine::refuse gives.
 */
#include "ReceiveCommand.h"

#include "CalcFile.h"
#include "Cli.h"
#include "FileIo.h"
#include "IconFileReader.h"
#include "LinkCommand.h"
#include "QtStrings.h"

// Built once, on first call, and then kept. It holds the cable options, then model, folder (main
// by default), force and raw, with exactly two operands: NAME completes no files and OUT completes
// calculator files.
const CommandLine::Definition& ReceiveCommand::definition() {
    static const CommandLine::Definition receive{
        QStringLiteral("receive"),
        QStringLiteral("[--cable KIND] [--port N] --model ti89|ti92p|v200 [--folder F] [--force] "
                       "[--raw] NAME OUT"),
        QStringLiteral("receives the icon database NAME (folder main unless --folder) into\nOUT; "
                       "a variable that is no icon database is refused unless --raw"),
        [] {
            // Starts from the shared cable options, so receive takes the same --cable and --port
            // as the other link commands.
            std::vector<QCommandLineOption> options = LinkCommand::cableOptions();
            options.insert(
                options.end(),
                {QCommandLineOption(QStringLiteral("model"), QStringLiteral("the calculator"),
                                    QStringLiteral("ti89|ti92p|v200")),
                 QCommandLineOption(QStringLiteral("folder"),
                                    QStringLiteral("the calculator's folder"), QStringLiteral("F"),
                                    QStringLiteral("main")),
                 QCommandLineOption(QStringLiteral("force"),
                                    QStringLiteral("replaces an existing OUT")),
                 QCommandLineOption(QStringLiteral("raw"),
                                    QStringLiteral("keeps the variable as it came, whatever it "
                                                   "is"))});
            return options;
        }(),
        2,
        2,
        {{QStringLiteral("NAME"), CommandLine::Files::None},
         {QStringLiteral("OUT"), CommandLine::Files::Calculator}},
        [] {
            // The completion words: those of the cable options plus the model names.
            std::vector<CommandLine::Value> values = LinkCommand::cableValues();
            values.push_back(CommandLine::modelValue());
            return values;
        }(),
        {QStringLiteral("model")}};
    return receive;
}

int ReceiveCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    Q_UNUSED(out);
    CommandLine line(definition());
    std::optional<LinkCommand::CableOptions> parsedCable;
    std::optional<CalculatorModel> model;
    // The checks short-circuit: the cable is read only once the line parses, and the model only
    // once the cable is valid. An unknown model name gives an empty optional and so a usage error.
    if (!line.parse(arguments) || !(parsedCable = LinkCommand::cableOptionsOf(line)) ||
        !(model = calculatorModelFromName(toStdString(line.value(QStringLiteral("model")))))) {
        return Cli::kUsage;
    }
    const LinkCommand::CableOptions cable = *parsedCable;
    const QString folder = line.value(QStringLiteral("folder"));
    const bool force = line.isSet(QStringLiteral("force"));
    const bool raw = line.isSet(QStringLiteral("raw"));
    const QStringList& names = line.operands();
    // The definition asks for exactly two operands, so both indexes exist here.
    const QString& name = names[0];
    const QString& output = names[1];
    // Checked before they reach the link library, which has no room for longer names and would
    // send the calculator what it cannot have.
    for (const Status& named : {CalcFile::checkName(toStdString(name)),
                                CalcFile::checkName(toStdString(folder), "folder name")}) {
        // The first name that fails is refused; the folder's error message uses the phrase folder
        // name.
        if (!named) {
            return CommandLine::refuse(definition(), toQString(named.error()), err);
        }
    }
    // A file named for the other family would be refused by every reader afterwards.
    const TargetModel family = targetModelOf(*model);
    // Only an extension that names a family is checked; an OUT whose extension modelOfName does
    // not recognize passes. A mismatch is refused before any cable is opened.
    if (const auto named = CalcFile::modelOfName(toStdString(output)); named && *named != family) {
        return CommandLine::refuse(definition(),
                                   QStringLiteral("a variable of this calculator is a ") +
                                       toQString(traitsOf(family).extension) +
                                       QStringLiteral(" file, not ") +
                                       toQString(traitsOf(*named).extension),
                                   err);
    }
    // Checked before the link opens, so nothing is transferred into a file that would be kept. The
    // receive is also told to Keep or Replace.
    if (fileio::isTaken(toStdString(output)) && !force) {
        err << Cli::kPrefix << Cli::existsWithoutForce(output) << '\n';
        return Cli::kFailed;
    }

    const std::unique_ptr<CalculatorLink> link = LinkCommand::open(cable, *model, err);
    if (!link) {
        return Cli::kFailed;
    }
    // The session writes to err under NAME's label; endLine is called before the outcome is
    // written.
    LinkCommand::Session session(*link, err);
    session.label(name);
    const fileio::Existing existing = force ? fileio::Existing::Replace : fileio::Existing::Keep;
    // Checked by the reader `list` uses, before OUT is written.
    const Status received =
        raw ? link->receiveAsItCame(toStdString(folder), toStdString(name), toStdString(output),
                                    existing)
            : link->receive(toStdString(folder), toStdString(name), toStdString(output), existing,
                            &IconFileReader::checkDatabase);
    session.endLine();
    // Only a NotADatabase failure points to --raw, which skips the database check.
    if (!received.ok()) {
        err << Cli::kPrefix << toQString(received.error());
        if (received.kind() == FailureKind::NotADatabase) {
            err << " (--raw keeps it as it came)";
        }
        err << '\n';
        return Cli::kFailed;
    }
    return Cli::kOk;
}
