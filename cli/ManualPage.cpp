/*
 * Builds the roff man page from a template and the commands' definitions. make first lifts the
 * hand-written @command and @option blocks out of the template. It then gathers each option once,
 * along with every command that takes it, and fails when a block names something absent. Finally
 * it copies the remaining lines and expands the @synopsis, @commands and @options markers. The
 * helpers turn names and help texts into roff: escaped guards backslashes, hyphens and leading
 * control characters, bold and italic wrap escaped text in font changes, and synopsis picks the
 * font of each word.
 */
#include "ManualPage.h"

#include <algorithm>
#include <map>

namespace {

// The hyphen counts as a word character, so "--cable" stays one word and gets one font.
bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'-';
}

// A word with no lowercase letter that does not start with a hyphen is italic. "FILE" and "DB" are
// italic, while "--port" and "ti89" are bold.
bool isPlaceholder(const QString& word) {
    for (const QChar c : word) {
        if (c.isLower()) {
            return false;
        }
    }
    return !word.startsWith(QLatin1Char('-'));
}

// A help text as a sentence of the page.
QString sentence(const QString& text) {
    // simplified joins the help texts' line breaks into single spaces. The first letter is then
    // raised and a full stop added unless one is there, so "the calculator" becomes "The
    // calculator.".
    QString out = text.simplified();
    if (!out.isEmpty()) {
        out[0] = out[0].toUpper();
    }
    if (!out.endsWith(QLatin1Char('.'))) {
        out += QLatin1Char('.');
    }
    return ManualPage::escaped(out);
}

QString bold(const QString& text) {
    return QStringLiteral("\\fB") + ManualPage::escaped(text) + QStringLiteral("\\fR");
}

QString italic(const QString& text) {
    return QStringLiteral("\\fI") + ManualPage::escaped(text) + QStringLiteral("\\fR");
}

// "create [INPUT...]": the command and its operands.
QString commandHead(const CommandLine::Definition& d) {
    QString head = bold(d.name);
    for (std::size_t i = 0; i < d.operands.size(); ++i) {
        // Operands below fewestOperands are required. The rest are shown in brackets, so list
        // (fewest 1) gives "list FILE".
        const bool required = static_cast<qsizetype>(i) < d.fewestOperands;
        const bool repeats = CommandLine::repeats(d, i, d.operands.size());
        QString operand =
            italic(d.operands[i].name) + (repeats ? QStringLiteral("...") : QString());
        head +=
            QLatin1Char(' ') + (required ? operand : QLatin1Char('[') + operand + QLatin1Char(']'));
    }
    return head;
}

// The hand-written block texts, keyed by command name and by option name.
struct Blocks {
    std::map<QString, QString> commands;
    std::map<QString, QString> options;
};

} // namespace

QString ManualPage::escaped(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c == u'\\') {
            out += QStringLiteral("\\e");
        } else if (c == u'-') {
            out += QStringLiteral("\\-");
        } else {
            out += c;
        }
    }
    // A line starting with '.' or '\'' would be read as a request. The zero-width "\&" keeps it
    // text, so ".profile" becomes "\&.profile".
    if (out.startsWith(QLatin1Char('.')) || out.startsWith(QLatin1Char('\''))) {
        out.prepend(QStringLiteral("\\&"));
    }
    return out;
}

QString ManualPage::synopsis(const QString& text) {
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        // Characters outside words, such as spaces, brackets and '|', pass through unchanged.
        if (!isWordCharacter(text[i])) {
            out += text[i] == u'-' ? QStringLiteral("\\-") : QString(text[i]);
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isWordCharacter(text[end])) {
            ++end;
        }
        const QString word = text.mid(i, end - i);
        out += isPlaceholder(word) ? italic(word) : bold(word);
        i = end;
    }
    return out;
}

Result<QString> ManualPage::make(const QString& pageTemplate,
                                 const std::vector<Command>& commands) {
    // The hand-written blocks, taken out of the template.
    Blocks prose;
    // Every template line outside a block lands in lines, markers included. Each line inside a
    // block is appended, with its line break, to the text kept under key.
    QStringList lines;
    std::map<QString, QString>* into = nullptr;
    QString key;
    for (const QString& line : pageTemplate.split(QLatin1Char('\n'))) {
        const bool command = line.startsWith(QLatin1String(".\\\" @command "));
        if (command || line.startsWith(QLatin1String(".\\\" @option "))) {
            into = command ? &prose.commands : &prose.options;
            // section(' ', 2) keeps everything from the third space-separated field on, so ".\"
            // @option cable" gives "cable". The next line creates the entry, so even an empty
            // block replaces the help text. A second block of the same name appends to the first.
            key = line.section(QLatin1Char(' '), 2).trimmed();
            (*into)[key];
        } else if (line == QLatin1String(".\\\" @end")) {
            into = nullptr;
        } else if (into != nullptr) {
            (*into)[key] += line + QLatin1Char('\n');
        } else {
            lines << line;
        }
    }

    // Options in the order they first appear, each with the commands that take it.
    struct Option {
        QCommandLineOption option;
        QStringList values;
        QStringList commands;
    };
    std::vector<Option> options;
    QStringList commandNames;
    for (const Command& command : commands) {
        const CommandLine::Definition& d = command.definition();
        commandNames << d.name;
        for (const QCommandLineOption& option : d.options) {
            // Options are matched by their first name only. The QCommandLineOption and the values
            // of the first command that takes one are used for all later commands.
            const QString name = option.names().constFirst();
            auto known = std::find_if(options.begin(), options.end(), [&](const Option& o) {
                return o.option.names().constFirst() == name;
            });
            if (known == options.end()) {
                const CommandLine::Value* value = CommandLine::valueOf(d, name);
                options.push_back({option, value != nullptr ? value->words : QStringList(), {}});
                known = std::prev(options.end());
            }
            // Every command taking the option is added in the order of commands, which becomes the
            // option's parenthesised list.
            known->commands << d.name;
        }
    }
    // Text about what is gone would mislead.
    for (const auto& [name, text] : prose.commands) {
        // A block whose command is absent fails the whole page rather than being dropped.
        if (!commandNames.contains(name)) {
            return failure("the template describes the command " + name.toStdString() +
                           ", which is not there");
        }
    }
    for (const auto& [name, text] : prose.options) {
        if (std::none_of(options.begin(), options.end(),
                         [&](const Option& o) { return o.option.names().constFirst() == name; })) {
            return failure("the template describes the option --" + name.toStdString() +
                           ", which no command takes");
        }
    }

    QString page;
    for (const QString& line : lines) {
        if (line == QLatin1String(".\\\" @synopsis")) {
            for (const Command& command : commands) {
                const CommandLine::Definition& d = command.definition();
                // A second form starts a line of its own; a long one's continuation does not.
                const QStringList forms =
                    (QStringLiteral("ksicons ") + d.name + QLatin1Char(' ') + d.synopsis)
                        .split(QStringLiteral("\n       "));
                for (const QString& form : forms) {
                    // Each form ends with .br, so the next one starts on a new output line.
                    page += synopsis(form.simplified()) + QStringLiteral("\n.br\n");
                }
            }
        } else if (line == QLatin1String(".\\\" @commands")) {
            for (const Command& command : commands) {
                const CommandLine::Definition& d = command.definition();
                page += QStringLiteral(".TP\n") + commandHead(d) + QLatin1Char('\n');
                const auto text = prose.commands.find(d.name);
                // A hand-written block replaces the help text whole. Each of its lines already
                // carries a line break.
                page += text != prose.commands.end() ? text->second
                                                     : sentence(d.summary) + QLatin1Char('\n');
            }
        } else if (line == QLatin1String(".\\\" @options")) {
            for (const Option& o : options) {
                const QString name = o.option.names().constFirst();
                page += QStringLiteral(".TP\n") + bold(QStringLiteral("--") + name);
                // After the bold option name come its accepted values as bold alternatives joined
                // by '|'. Without values, the value name goes through synopsis, so "DB" comes out
                // italic.
                if (!o.values.isEmpty()) {
                    QStringList words;
                    for (const QString& word : o.values) {
                        words << bold(word);
                    }
                    page += QLatin1Char(' ') + words.join(QLatin1Char('|'));
                } else if (!o.option.valueName().isEmpty()) {
                    page += QLatin1Char(' ') + synopsis(o.option.valueName());
                }
                QStringList tagged;
                for (const QString& command : o.commands) {
                    tagged << bold(command);
                }
                page +=
                    QStringLiteral("\n(") + tagged.join(QStringLiteral(", ")) + QLatin1Char(')');
                const auto text = prose.options.find(name);
                page +=
                    text != prose.options.end()
                        ? QLatin1Char('\n') + text->second
                        : QLatin1Char(' ') + sentence(o.option.description()) + QLatin1Char('\n');
            }
        } else {
            page += line + QLatin1Char('\n');
        }
    }
    page.chop(1); // the template's own last line break, which split() made a line
    return page;
}
