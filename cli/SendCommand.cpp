/*
 * Implements the send command's definition and run: one or more calculator files, with no upper
 * limit, sent over the cable options. The model for the link comes from the files themselves
 * through CalculatorLink::modelOfFiles; a failure there ends the command before any cable is
 * opened. As sendFiles moves to each file, the session line is closed and labelled again with that
 * file's name. Bad arguments give Cli::kUsage, and a failed model, link or transfer gives
 * Cli::kFailed.
 */
#include "SendCommand.h"

#include "Cli.h"
#include "LinkCommand.h"
#include "QtStrings.h"

#include <QFileInfo>

const CommandLine::Definition& SendCommand::definition() {
    static const CommandLine::Definition send{
        QStringLiteral("send"),
        QStringLiteral("[--cable KIND] [--port N] FILE..."),
        QStringLiteral("sends calculator files to the calculator over a link cable"),
        LinkCommand::cableOptions(),
        1,
        -1,
        {{QStringLiteral("FILE"), CommandLine::Files::Calculator}},
        LinkCommand::cableValues()};
    return send;
}

int SendCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    Q_UNUSED(out);
    CommandLine line(definition());
    std::optional<LinkCommand::CableOptions> parsedCable;
    if (!line.parse(arguments) || !(parsedCable = LinkCommand::cableOptionsOf(line))) {
        return Cli::kUsage;
    }
    const LinkCommand::CableOptions cable = *parsedCable;
    const QStringList& files = line.operands();

    std::vector<std::string> paths;
    for (const QString& file : files) {
        paths.push_back(toStdString(file));
    }
    const Result<CalculatorModel> model = CalculatorLink::modelOfFiles(paths);
    if (!model) {
        err << Cli::kPrefix << toQString(model.error()) << '\n';
        return Cli::kFailed;
    }
    const std::unique_ptr<CalculatorLink> link = LinkCommand::open(cable, *model, err);
    if (!link) {
        return Cli::kFailed;
    }
    LinkCommand::Session session(*link, err);
    // Called with the index of the file about to go. The previous line is closed and a new one is
    // labelled with the base name of files[i]; paths was built in the same order, so the indexes
    // match.
    const Status sent = link->sendFiles(paths, [&](std::size_t i) {
        session.endLine();
        session.label(QFileInfo(files[static_cast<qsizetype>(i)]).fileName());
    });
    session.endLine();
    if (!sent) {
        err << Cli::kPrefix << toQString(sent.error()) << '\n';
        return Cli::kFailed;
    }
    return Cli::kOk;
}
