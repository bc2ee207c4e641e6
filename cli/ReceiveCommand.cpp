#include "ReceiveCommand.h"

#include "Cli.h"
#include "LinkCommand.h"
#include "QtStrings.h"

#include <QFileInfo>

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
    if (!ok || !model || names.size() != 2 || names[0].isEmpty()) {
        err << Cli::usage();
        return Cli::kUsage;
    }
    const QString& name = names[0];
    const QString& output = names[1];
    // A file named for the other family would be refused by every reader afterwards.
    const QString extension = toQString(traitsOf(targetModelOf(*model)).extension);
    const bool namedForCalculators = output.endsWith(QLatin1String(".89y"), Qt::CaseInsensitive) ||
                                     output.endsWith(QLatin1String(".9xy"), Qt::CaseInsensitive);
    if (namedForCalculators && !output.endsWith(extension, Qt::CaseInsensitive)) {
        err << "ksicons: a variable of this calculator is a " << extension << " file, not "
            << output.right(4) << '\n'
            << Cli::usage();
        return Cli::kUsage;
    }
    if ((QFileInfo::exists(output) || QFileInfo(output).isSymLink()) && !force) {
        err << "ksicons: " << output << " exists; --force replaces it\n";
        return Cli::kFailed;
    }

    const std::unique_ptr<CalculatorLink> link = LinkCommand::connect(cable, *model, err);
    if (!link) {
        return Cli::kFailed;
    }
    LinkCommand::Session session(*link, err);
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
