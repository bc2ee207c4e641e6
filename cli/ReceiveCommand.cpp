#include "ReceiveCommand.h"

#include "CalcFile.h"
#include "Cli.h"
#include "FileIo.h"
#include "LinkCommand.h"
#include "QtStrings.h"

int ReceiveCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    Q_UNUSED(out);
    LinkCommand::CableOptions cable;
    std::optional<CalculatorModel> model;
    QString folder = QStringLiteral("main");
    bool force = false;
    QStringList names;
    bool ok = true;
    for (qsizetype i = 0; i < arguments.size() && ok; ++i) {
        const QString& a = arguments[i];
        const LinkCommand::Taken taken = LinkCommand::takeCableOption(arguments, i, cable);
        QString value;
        if (taken != LinkCommand::Taken::No) {
            ok = taken == LinkCommand::Taken::Yes;
        } else if (a == QLatin1String("--model")) {
            ok = !model && LinkCommand::takeValue(arguments, i, value) &&
                 (model = calculatorModelFromName(toStdString(value))).has_value();
        } else if (a == QLatin1String("--folder")) {
            ok = LinkCommand::takeValue(arguments, i, folder) && !folder.isEmpty();
        } else if (a == QLatin1String("--force")) {
            force = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            ok = false;
        } else {
            names << a;
        }
    }
    if (!ok || !model || names.size() != 2) {
        err << Cli::usage();
        return Cli::kUsage;
    }
    const QString& name = names[0];
    const QString& output = names[1];
    // Checked before they reach the link library, which has no room for longer names and would
    // send the calculator what it cannot have.
    for (const Status& named : {CalcFile::checkName(toStdString(name)),
                               CalcFile::checkName(toStdString(folder), "folder name")}) {
        if (!named) {
            err << "ksicons: " << toQString(named.error()) << '\n' << Cli::usage();
            return Cli::kUsage;
        }
    }
    // A file named for the other family would be refused by every reader afterwards.
    const TargetModel family = targetModelOf(*model);
    if (const auto named = CalcFile::modelOfName(toStdString(output)); named && *named != family) {
        err << "ksicons: a variable of this calculator is a "
            << toQString(traitsOf(family).extension) << " file, not "
            << toQString(traitsOf(*named).extension) << '\n'
            << Cli::usage();
        return Cli::kUsage;
    }
    if (fileio::isTaken(toStdString(output)) && !force) {
        err << "ksicons: " << output << " exists; --force replaces it\n";
        return Cli::kFailed;
    }

    const std::unique_ptr<CalculatorLink> link = LinkCommand::open(cable, *model, err);
    if (!link) {
        return Cli::kFailed;
    }
    LinkCommand::Session session(*link, err);
    if (!session.waitUntilReady()) {
        return Cli::kFailed;
    }
    session.label(name);
    const Status received =
        link->receive(toStdString(folder), toStdString(name), toStdString(output),
                      force ? fileio::Existing::Replace : fileio::Existing::Keep);
    session.endLine();
    if (!received.ok()) {
        err << "ksicons: " << toQString(received.error()) << '\n';
        return Cli::kFailed;
    }
    return Cli::kOk;
}
