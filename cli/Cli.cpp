#include "Cli.h"

#include "PictureCommands.h"
#include "ProgramsCommand.h"
#include "QtStrings.h"
#include "ReceiveCommand.h"
#include "SendCommand.h"
#include "Version.h"

#include <array>
#include <vector>

namespace {

// The commands that talk to a calculator start without the commands on pictures' module.
constexpr std::array<Command, 3> kLinkCommands{{
    {SendCommand::definition, SendCommand::run},
    {ReceiveCommand::definition, ReceiveCommand::run},
    {ProgramsCommand::definition, ProgramsCommand::run},
}};

// Every command, in the usage's order; without the ones on pictures when they cannot be loaded.
std::vector<Command> allCommands() {
    std::vector<Command> all;
    if (const Result<std::span<const Command>> pictures = PictureCommands::get()) {
        all.assign(pictures->begin(), pictures->end());
    }
    all.insert(all.end(), kLinkCommands.begin(), kLinkCommands.end());
    return all;
}

// Lines after the first of a help entry start under its text.
constexpr qsizetype kHelpIndent = 9;

QString indented(const QString& text, qsizetype by) {
    QString out = text;
    return out.replace(QLatin1Char('\n'), QLatin1Char('\n') + QString(by, u' '));
}

QString help() {
    QString text = Cli::usage() + QLatin1Char('\n');
    const QString margin(kHelpIndent, u' ');
    for (const Command& command : allCommands()) {
        const CommandLine::Definition& d = command.definition();
        text += d.name.leftJustified(kHelpIndent) + indented(d.summary, kHelpIndent) + '\n';
        for (const QCommandLineOption& option : d.options) {
            QString name = QStringLiteral("--") + option.names().constFirst();
            if (!option.valueName().isEmpty()) {
                name += QLatin1Char(' ') + option.valueName();
            }
            constexpr qsizetype kNameWidth = 24;
            text += margin + name.leftJustified(kNameWidth - 1) + QLatin1Char(' ') +
                    indented(option.description(), kHelpIndent + kNameWidth) + '\n';
        }
    }
    return text;
}

} // namespace

QString Cli::usage() {
    QString text;
    for (const Command& command : allCommands()) {
        const CommandLine::Definition& d = command.definition();
        text += (text.isEmpty() ? QStringLiteral("usage: ") : QStringLiteral("       ")) +
                QStringLiteral("ksicons ") + d.name + QLatin1Char(' ') + d.synopsis + '\n';
    }
    return text + QStringLiteral("       ksicons --help | --version\n");
}

int Cli::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QString command = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (command == QLatin1String("--version") && rest.isEmpty()) {
        out << "ksicons " KSICONS_VERSION "\n";
        return kOk;
    }
    for (const Command& known : kLinkCommands) {
        if (command == known.definition().name) {
            return known.run(rest, out, err);
        }
    }
    const Result<std::span<const Command>> pictures = PictureCommands::get();
    if (!pictures) {
        err << "ksicons: " << toQString(pictures.error()) << '\n';
        return kFailed;
    }
    if (command == QLatin1String("--help") && rest.isEmpty()) {
        out << help();
        return kOk;
    }
    for (const Command& known : *pictures) {
        if (command == known.definition().name) {
            return known.run(rest, out, err);
        }
    }
    err << usage();
    return kUsage;
}
