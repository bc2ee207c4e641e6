#include "Cli.h"

#include "ConvertCommand.h"
#include "CreateCommand.h"
#include "ExtractCommand.h"
#include "ListCommand.h"
#include "QtStrings.h"
#include "ReceiveCommand.h"
#include "SendCommand.h"
#include "Version.h"

#include <array>

namespace {

using Run = int (*)(const QStringList&, QTextStream&, QTextStream&);

struct Command {
    const CommandLine::Definition& (*definition)();
    Run run;
};

const std::array<Command, 6> kCommands{{
    {ListCommand::definition, ListCommand::run},
    {ExtractCommand::definition, ExtractCommand::run},
    {CreateCommand::definition, CreateCommand::run},
    {ConvertCommand::definition, ConvertCommand::run},
    {SendCommand::definition, SendCommand::run},
    {ReceiveCommand::definition, ReceiveCommand::run},
}};

// Lines after the first of a help entry start under its text.
constexpr qsizetype kHelpIndent = 9;

QString indented(const QString& text, qsizetype by) {
    QString out = text;
    return out.replace(QLatin1Char('\n'), QLatin1Char('\n') + QString(by, u' '));
}

QString help() {
    QString text = Cli::usage() + QLatin1Char('\n');
    const QString margin(kHelpIndent, u' ');
    for (const Command& command : kCommands) {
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
    for (const Command& command : kCommands) {
        const CommandLine::Definition& d = command.definition();
        text += (text.isEmpty() ? QStringLiteral("usage: ") : QStringLiteral("       ")) +
                QStringLiteral("ksicons ") + d.name + QLatin1Char(' ') + d.synopsis + '\n';
    }
    return text + QStringLiteral("       ksicons --help | --version\n");
}

Result<IconFile> Cli::readIcons(const QString& path) {
    Result<IconFile> file = IconFileReader::read(path);
    if (!file) {
        return failure(toStdString(path) + ' ' + file.error());
    }
    return file;
}

int Cli::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QString command = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (command == QLatin1String("--help") && rest.isEmpty()) {
        out << help();
        return kOk;
    }
    if (command == QLatin1String("--version") && rest.isEmpty()) {
        out << "ksicons " KSICONS_VERSION "\n";
        return kOk;
    }
    for (const Command& known : kCommands) {
        if (command == known.definition().name) {
            return known.run(rest, out, err);
        }
    }
    err << usage();
    return kUsage;
}
