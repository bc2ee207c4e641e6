#include "Cli.h"

#include "ListCommand.h"
#include "PictureCommands.h"
#include "ProgramsCommand.h"
#include "QtStrings.h"
#include "ReceiveCommand.h"
#include "SendCommand.h"
#include "Suggestion.h"
#include "Version.h"

#include <array>
#include <vector>

namespace {

// The program's own commands, which start without the module of the commands on pictures and so
// without Qt Gui: list reads no picture, send, receive and programs talk to a calculator. In the
// usage, list comes before the commands on pictures, the link commands after them.
constexpr std::array<Command, 1> kFileCommands{{
    {ListCommand::definition, ListCommand::run},
}};
constexpr std::array<Command, 3> kLinkCommands{{
    {SendCommand::definition, SendCommand::run},
    {ReceiveCommand::definition, ReceiveCommand::run},
    {ProgramsCommand::definition, ProgramsCommand::run},
}};

const Command* ownCommand(const QString& name) {
    for (const std::span<const Command> commands :
         {std::span<const Command>(kFileCommands), std::span<const Command>(kLinkCommands)}) {
        for (const Command& command : commands) {
            if (name == command.definition().name) {
                return &command;
            }
        }
    }
    return nullptr;
}

// Lines after the first of a help entry start under its text.
constexpr qsizetype kHelpIndent = 9;

QString indented(const QString& text, qsizetype by) {
    QString out = text;
    return out.replace(QLatin1Char('\n'), QLatin1Char('\n') + QString(by, u' '));
}

QString usageLine(const CommandLine::Definition& d, bool first) {
    return (first ? QStringLiteral("usage: ") : QStringLiteral("       ")) +
           QStringLiteral("ksicons ") + d.name + QLatin1Char(' ') + d.synopsis + '\n';
}

// What the command does, and each of its options.
QString helpEntry(const CommandLine::Definition& d) {
    const QString margin(kHelpIndent, u' ');
    QString text = d.name.leftJustified(kHelpIndent) + indented(d.summary, kHelpIndent) + '\n';
    for (const QCommandLineOption& option : d.options) {
        QString name = QStringLiteral("--") + option.names().constFirst();
        if (!option.valueName().isEmpty()) {
            name += QLatin1Char(' ') + option.valueName();
        }
        constexpr qsizetype kNameWidth = 24;
        text += margin + name.leftJustified(kNameWidth - 1) + QLatin1Char(' ') +
                indented(option.description(), kHelpIndent + kNameWidth) + '\n';
    }
    return text;
}

QString help() {
    QString text = Cli::usage() + QLatin1Char('\n');
    for (const Command& command : Cli::commands()) {
        text += helpEntry(command.definition());
    }
    return text;
}

// "--help" among a command's arguments, before any "--" that ends its options.
bool asksForHelp(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--")) {
            return false;
        }
        if (argument == QLatin1String("--help")) {
            return true;
        }
    }
    return false;
}

int start(const Command& command, const QStringList& arguments, QTextStream& out,
          QTextStream& err) {
    const CommandLine::Definition& d = command.definition();
    if (asksForHelp(arguments)) {
        out << usageLine(d, true) << '\n' << helpEntry(d);
        return Cli::kOk;
    }
    // What the definition alone says is wrong is said here, the same way for every command;
    // the command itself then refuses only what needs its own rules.
    if (CommandLine line(d); !line.parse(arguments)) {
        CommandLine::refuse(d, line.error(), err);
        err << Cli::seeHelp(d.name);
        return Cli::kUsage;
    }
    const int status = command.run(arguments, out, err);
    if (status == Cli::kUsage) {
        err << Cli::seeHelp(d.name);
    }
    return status;
}

// A first word that names no command: what it is, and the command it most likely meant.
int unknownCommand(const QString& name, const QStringList& rest, QTextStream& err) {
    err << Cli::kPrefix;
    if (name.isEmpty()) {
        err << "a command is missing";
    } else if (name == QLatin1String("--help") || name == QLatin1String("--version") ||
               name == QLatin1String("help")) {
        err << "unexpected operand " << rest.value(name == QLatin1String("help") ? 1 : 0);
    } else {
        QStringList names{QStringLiteral("help")};
        for (const Command& command : Cli::commands()) {
            names << command.definition().name;
        }
        const bool option = name.startsWith(QLatin1Char('-'));
        const QString guess =
            option
                ? Suggestion::closest(name, {QStringLiteral("--help"), QStringLiteral("--version")})
                : Suggestion::closest(name, names);
        err << (option ? QStringLiteral("unknown option ") + name
                       : QLatin1Char('\'') + name + QStringLiteral("' is not a command"));
        // Quoted as the word was: a command in quotes, an option as it is written.
        if (!guess.isEmpty()) {
            err << "; did you mean " << (option ? guess : QLatin1Char('\'') + guess + '\'') << '?';
        }
    }
    err << '\n' << Cli::seeHelp(QString());
    return Cli::kUsage;
}

} // namespace

std::vector<Command> Cli::commands() {
    std::vector<Command> all(kFileCommands.begin(), kFileCommands.end());
    if (const Result<std::span<const Command>> pictures = PictureCommands::get()) {
        all.insert(all.end(), pictures->begin(), pictures->end());
    }
    all.insert(all.end(), kLinkCommands.begin(), kLinkCommands.end());
    return all;
}

QString Cli::seeHelp(const QString& command) {
    return QStringLiteral("Try 'ksicons %1--help'.\n")
        .arg(command.isEmpty() ? QString() : command + QLatin1Char(' '));
}

QString Cli::usage() {
    QString text;
    for (const Command& command : Cli::commands()) {
        text += usageLine(command.definition(), text.isEmpty());
    }
    return text + QStringLiteral("       ksicons --help | --version\n"
                                 "       ksicons help COMMAND | COMMAND --help\n");
}

int Cli::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QString name = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (name == QLatin1String("--version") && rest.isEmpty()) {
        out << "ksicons " KSICONS_VERSION "\n";
        return kOk;
    }
    // "help COMMAND" is "COMMAND --help"; "help" alone is "--help".
    if (name == QLatin1String("help") && rest.size() <= 1) {
        return run(rest.isEmpty() ? QStringList{QStringLiteral("--help")}
                                  : QStringList{rest.front(), QStringLiteral("--help")},
                   out, err);
    }
    if (const Command* own = ownCommand(name)) {
        return start(*own, rest, out, err);
    }
    const Result<std::span<const Command>> pictures = PictureCommands::get();
    if (!pictures) {
        err << kPrefix << toQString(pictures.error()) << '\n';
        return kFailed;
    }
    if (name == QLatin1String("--help") && rest.isEmpty()) {
        out << help();
        return kOk;
    }
    for (const Command& known : *pictures) {
        if (name == known.definition().name) {
            return start(known, rest, out, err);
        }
    }
    return unknownCommand(name, rest, err);
}
