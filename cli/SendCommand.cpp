#include "SendCommand.h"

#include "Cli.h"
#include "LinkCommand.h"
#include "QtStrings.h"

#include <QFileInfo>

const CommandLine::Definition& SendCommand::definition() {
    static const CommandLine::Definition send{
        QStringLiteral("send"), QStringLiteral("[--cable KIND] [--port N] FILE..."),
        QStringLiteral("sends calculator files to the calculator over a link cable"),
        LinkCommand::cableOptions(), 1, -1};
    return send;
}

int SendCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    Q_UNUSED(out);
    CommandLine line(definition());
    std::optional<LinkCommand::CableOptions> parsedCable;
    if (!line.parse(arguments) || !(parsedCable = LinkCommand::cableOptionsOf(line))) {
        err << Cli::usage();
        return Cli::kUsage;
    }
    const LinkCommand::CableOptions cable = *parsedCable;
    const QStringList& files = line.operands();

    // Every file is read before the link is opened: a typo should not cost a transfer.
    std::optional<CalculatorModel> model;
    for (const QString& file : files) {
        const Result<CalculatorModel> fileModel = CalculatorLink::modelOfFile(toStdString(file));
        if (!fileModel) {
            err << "ksicons: " << toQString(fileModel.error()) << '\n';
            return Cli::kFailed;
        }
        if (model && targetModelOf(*model) != targetModelOf(*fileModel)) {
            err << "ksicons: " << file << " is for another calculator than " << files.first()
                << '\n';
            return Cli::kFailed;
        }
        model = model.value_or(*fileModel);
    }

    const std::unique_ptr<CalculatorLink> link = LinkCommand::open(cable, *model, err);
    if (!link) {
        return Cli::kFailed;
    }
    LinkCommand::Session session(*link, err);
    if (!session.waitUntilReady()) {
        return Cli::kFailed;
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        session.label(QFileInfo(files[i]).fileName());
        const Status sent = link->send(toStdString(files[i]));
        session.endLine();
        if (!sent.ok()) {
            err << "ksicons: " << toQString(sent.error());
            if (const qsizetype left = files.size() - i - 1; left > 0) {
                err << " (" << left << (left == 1 ? " file" : " files") << " not sent)";
            }
            err << '\n';
            return Cli::kFailed;
        }
    }
    return Cli::kOk;
}
