/*
 * Generates completion scripts for bash, zsh and fish from the commands' definitions, so options,
 * value words and operand file kinds come from the same CommandLine::Definition the commands parse
 * with. script picks one of three generators. Each writes a fixed header, then completion of the
 * command word and of help, then one block per command built from its options,
 * CommandLine::valueOf for options that take values, and its operands. File kinds map to the
 * extension lists of pictureExtensions and calculatorExtensions, matched in lower and upper case.
 * Small helpers quote text for each shell's syntax.
 */
#include "ShellCompletion.h"

#include "TargetModel.h"

namespace {

using Files = CommandLine::Files;

// Goes into the first comment line of every script.
constexpr char kHeader[] = "generated from the commands' definitions by the build; not to be "
                           "edited";

// These words are the kind argument that the bash helper _ksicons_files tests; an unlisted value
// falls back to any.
QString filesWord(Files files) {
    switch (files) {
    case Files::None:
        return QStringLiteral("none");
    case Files::Any:
        return QStringLiteral("any");
    case Files::Calculator:
        return QStringLiteral("calculator");
    case Files::Picture:
        return QStringLiteral("picture");
    case Files::Input:
        return QStringLiteral("input");
    case Files::Folder:
        return QStringLiteral("folder");
    }
    return QStringLiteral("any");
}

// Only the first name is used, always with two dashes.
QString optionName(const QCommandLineOption& option) {
    return QStringLiteral("--") + option.names().constFirst();
}

// An option with a value name takes a value; the bash script skips the word after it when it
// counts operands.
bool takesValue(const QCommandLineOption& option) {
    return !option.valueName().isEmpty();
}

// A help text up to its first semicolon, on one line, for the shells that show one beside each
// word.
QString firstLine(const QString& text) {
    // Example: receive's summary becomes the text before its semicolon, with the newline turned
    // into a space; a text without a semicolon is kept whole.
    return text.section(QLatin1Char(';'), 0, 0).simplified();
}

// Inside single quotes of any of the three shells.
QString singleQuoted(const QString& text) {
    // Each quote becomes '\'' (close, escaped quote, reopen). Example: it's becomes 'it'\''s'.
    QString out = text;
    return QLatin1Char('\'') + out.replace(QLatin1Char('\''), QStringLiteral("'\\''")) +
           QLatin1Char('\'');
}

// Fish honours backslash escapes inside single quotes, so backslashes are doubled before quotes
// are escaped; the reverse order would double the quotes' new backslashes.
QString fishQuoted(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('\'') + out.replace(QLatin1Char('\''), QStringLiteral("\\'")) +
           QLatin1Char('\'');
}

// The names in the commands' order, separated by spaces, for compgen -W and fish's subcommand
// tests.
QString commandWords(const std::vector<Command>& commands) {
    QStringList names;
    for (const Command& command : commands) {
        names << command.definition().name;
    }
    return names.join(QLatin1Char(' '));
}

// An extension pattern in either case: bash's case and zsh's globs match case by case.
QString bothCases(const QStringList& extensions, const QString& separator) {
    // Example: 89y with the separator |*. gives 89y|*.89Y, which the bash case turns into
    // *.89y|*.89Y.
    QStringList all;
    for (const QString& e : extensions) {
        all << e << e.toUpper();
    }
    return all.join(separator);
}

} // namespace

// Lowercase, without the dot; bothCases adds the uppercase forms.
const QStringList& ShellCompletion::pictureExtensions() {
    static const QStringList extensions = {
        QStringLiteral("bmp"), QStringLiteral("png"),  QStringLiteral("gif"),
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("pbm"),
        QStringLiteral("pgm"), QStringLiteral("ppm"),  QStringLiteral("xbm"),
        QStringLiteral("xpm"), QStringLiteral("svg"),  QStringLiteral("svgz"),
        QStringLiteral("ico"), QStringLiteral("cur"),  QStringLiteral("webp"),
        QStringLiteral("tif"), QStringLiteral("tiff")};
    return extensions;
}

const QStringList& ShellCompletion::calculatorExtensions() {
    // 89y, 9xy, v2y: each family's extensions, without the dot.
    static const QStringList extensions = [] {
        QStringList found;
        for (const TargetModel model : {TargetModel::Ti89, TargetModel::Ti92PlusV200}) {
            const TargetModelTraits& traits = traitsOf(model);
            for (const std::string_view extension : {traits.extension, traits.otherExtension}) {
                if (!extension.empty()) {
                    found << QString::fromLatin1(extension.substr(1));
                }
            }
        }
        return found;
    }();
    return extensions;
}

// A Shell value not listed here gives an empty script.
QString ShellCompletion::script(Shell shell, const std::vector<Command>& commands) {
    switch (shell) {
    case Shell::Bash:
        return bash(commands);
    case Shell::Zsh:
        return zsh(commands);
    case Shell::Fish:
        return fish(commands);
    }
    return {};
}

QString ShellCompletion::bash(const std::vector<Command>& commands) {
    QString s;
    // The script defines two functions: _ksicons_files filters compgen's matches by kind, and
    // _ksicons chooses what to complete from the command word and the words before the cursor.
    s += QStringLiteral("# bash completion for ksicons, %1.\n\n").arg(QLatin1String(kHeader));
    // Files of a kind, and folders to reach them; without bash-completion's helpers, so that
    // the script works wherever it is sourced.
    s +=
        QStringLiteral("_ksicons_files() {\n"
                       "    local kind=$1 cur=$2 f IFS=$'\\n'\n"
                       "    compopt -o filenames 2>/dev/null\n"
                       "    if [[ $kind == folder ]]; then\n"
                       "        COMPREPLY+=($(compgen -d -- \"$cur\"))\n"
                       "        return\n"
                       "    fi\n"
                       "    for f in $(compgen -f -- \"$cur\"); do\n"
                       "        if [[ -d $f ]]; then\n"
                       "            COMPREPLY+=(\"$f\")\n"
                       "            continue\n"
                       "        fi\n"
                       "        case $f in\n"
                       "        *.@CALC@)\n"
                       "            [[ $kind == calculator || $kind == input || $kind == any ]] && "
                       "COMPREPLY+=(\"$f\") ;;\n"
                       "        *.@PICTURE@)\n"
                       "            [[ $kind == picture || $kind == input || $kind == any ]] && "
                       "COMPREPLY+=(\"$f\") ;;\n"
                       "        *)\n"
                       "            [[ $kind == any ]] && COMPREPLY+=(\"$f\") ;;\n"
                       "        esac\n"
                       "    done\n"
                       "}\n\n")
            .replace(QStringLiteral("@CALC@"),
                     bothCases(calculatorExtensions(), QStringLiteral("|*.")))
            .replace(QStringLiteral("@PICTURE@"),
                     bothCases(pictureExtensions(), QStringLiteral("|*.")));
    // %1, the command names, appears twice: for the first word, alongside help and the global
    // flags, and after help.
    s += QStringLiteral("_ksicons() {\n"
                        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
                        "    COMPREPLY=()\n"
                        "    if ((COMP_CWORD == 1)); then\n"
                        "        COMPREPLY=($(compgen -W '%1 help --help --version' -- "
                        "\"$cur\"))\n"
                        "        return\n"
                        "    fi\n"
                        "    local takes kinds i w n=0\n"
                        "    case ${COMP_WORDS[1]} in\n"
                        "    help)\n"
                        "        ((COMP_CWORD == 2)) && COMPREPLY=($(compgen -W '%1' -- "
                        "\"$cur\"))\n"
                        "        return ;;\n")
             .arg(commandWords(commands));
    for (const Command& command : commands) {
        const CommandLine::Definition& d = command.definition();
        // Each command's case first matches the previous word against its valued options,
        // completes their words or files, and returns.
        s += QStringLiteral("    %1)\n        case $prev in\n").arg(d.name);
        QStringList options{QStringLiteral("--help")};
        QStringList valued;
        for (const QCommandLineOption& option : d.options) {
            options << optionName(option);
            if (!takesValue(option)) {
                continue;
            }
            valued << optionName(option);
            const CommandLine::Value* value = CommandLine::valueOf(d, option.names().constFirst());
            s += QStringLiteral("        %1)\n").arg(optionName(option));
            // Words win over files. A value with neither, or an option with no value entry,
            // completes nothing but still returns.
            if (value != nullptr && !value->words.isEmpty()) {
                s += QStringLiteral("            COMPREPLY=($(compgen -W %1 -- \"$cur\"))\n")
                         .arg(singleQuoted(value->words.join(QLatin1Char(' '))));
            } else if (value != nullptr && value->files != Files::None) {
                s += QStringLiteral("            _ksicons_files %1 \"$cur\"\n")
                         .arg(filesWord(value->files));
            }
            s += QStringLiteral("            return ;;\n");
        }
        s += QStringLiteral("        esac\n");
        QStringList kinds;
        for (const CommandLine::Operand& operand : d.operands) {
            kinds << filesWord(operand.files);
        }
        if (kinds.isEmpty()) {
            kinds << filesWord(Files::Any);
        }
        // takes is padded with spaces so the loop can match a whole option name with *" $w "*.
        // kinds has one word per operand, or any when there are none.
        s += QStringLiteral("        takes=' %1 '\n        kinds=(%2)\n")
                 .arg(valued.join(QLatin1Char(' ')), kinds.join(QLatin1Char(' ')));
        s += QStringLiteral("        if [[ $cur == -* ]]; then\n"
                            "            COMPREPLY=($(compgen -W %1 -- \"$cur\"))\n"
                            "            return\n"
                            "        fi\n")
                 .arg(singleQuoted(options.join(QLatin1Char(' '))));
        // The command's case ends without returning, so the shared operand code after esac runs
        // for it.
        s += QStringLiteral("        ;;\n");
    }
    // The operand being written: the words before it that are neither options nor their
    // values; past the last operand described, the last one repeats.
    s += QStringLiteral("    *) return ;;\n"
                        "    esac\n"
                        "    for ((i = 2; i < COMP_CWORD; i++)); do\n"
                        "        w=${COMP_WORDS[i]}\n"
                        "        if [[ $w == -- ]]; then\n"
                        "            continue\n"
                        "        elif [[ $takes == *\" $w \"* ]]; then\n"
                        "            ((i++))\n"
                        "        elif [[ $w != -* ]]; then\n"
                        "            ((n++))\n"
                        "        fi\n"
                        "    done\n"
                        "    ((n >= ${#kinds[@]})) && n=$((${#kinds[@]} - 1))\n"
                        "    [[ ${kinds[n]} == none ]] || _ksicons_files \"${kinds[n]}\" "
                        "\"$cur\"\n"
                        "}\n\n"
                        "complete -F _ksicons ksicons\n");
    return s;
}

namespace {

// In an _arguments spec or a _describe entry: brackets and colons are its own.
QString zshText(const QString& text) {
    // Only the first line is kept. Backslashes are escaped first, so the escapes added for
    // brackets and colons are not doubled.
    QString out = firstLine(text);
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('['), QStringLiteral("\\["));
    out.replace(QLatin1Char(']'), QStringLiteral("\\]"));
    out.replace(QLatin1Char(':'), QStringLiteral("\\:"));
    return out;
}

// An action for _arguments. None gives a blank action, which completes nothing for that position.
QString zshFiles(Files files) {
    const QString calc = QStringLiteral("(") +
                         bothCases(ShellCompletion::calculatorExtensions(), QStringLiteral("|")) +
                         QStringLiteral(")");
    const QString picture = QStringLiteral("(") +
                            bothCases(ShellCompletion::pictureExtensions(), QStringLiteral("|")) +
                            QStringLiteral(")");
    switch (files) {
    case Files::None:
        return QStringLiteral(" ");
    case Files::Any:
        return QStringLiteral("_files");
    case Files::Calculator:
        return QStringLiteral("_files -g \"*.%1\"").arg(calc);
    case Files::Picture:
        return QStringLiteral("_files -g \"*.%1\"").arg(picture);
    case Files::Input:
        return QStringLiteral("_files -g \"*.%1\" -g \"*.%2\"").arg(calc, picture);
    case Files::Folder:
        return QStringLiteral("_files -/");
    }
    return QStringLiteral("_files");
}

} // namespace

// Written as an autoloadable function: the last lines run it when zsh loads it as an autoload
// function, and register it with compdef when the file is sourced.
QString ShellCompletion::zsh(const std::vector<Command>& commands) {
    QString s = QStringLiteral("#compdef ksicons\n# zsh completion for ksicons, %1.\n\n")
                    .arg(QLatin1String(kHeader));
    s += QStringLiteral("_ksicons() {\n"
                        "    local -a commands\n"
                        "    commands=(\n");
    for (const Command& command : commands) {
        const CommandLine::Definition& d = command.definition();
        s += QStringLiteral("        %1\n")
                 .arg(singleQuoted(d.name + QLatin1Char(':') + zshText(d.summary)));
    }
    // After shift words and CURRENT--, each command's _arguments sees the command as the first
    // word, so operand positions count from 1.
    s += QStringLiteral("        'help:prints the usage of a command'\n"
                        "    )\n"
                        "    if ((CURRENT == 2)); then\n"
                        "        _describe -t commands command commands\n"
                        "        _arguments '--help[prints the usage]' '--version[prints the "
                        "version]'\n"
                        "        return\n"
                        "    fi\n"
                        "    local command=$words[2]\n"
                        "    shift words\n"
                        "    ((CURRENT--))\n"
                        "    case $command in\n"
                        "    help)\n"
                        "        _describe -t commands command commands ;;\n");
    for (const Command& command : commands) {
        const CommandLine::Definition& d = command.definition();
        // -S stops option completion after --. Each spec ends with a space and a backslash so the
        // command continues on the next line.
        s += QStringLiteral("    %1)\n        _arguments -S \\\n").arg(d.name);
        s += QStringLiteral("            '--help[prints the usage of %1]' \\\n").arg(d.name);
        for (const QCommandLineOption& option : d.options) {
            // The spec takes the form --name[help]. With a value it becomes
            // --name[help]:VALUE:action, where the action is the words in parentheses, a file
            // action or a blank.
            QString spec = optionName(option) + QLatin1Char('[') + zshText(option.description()) +
                           QLatin1Char(']');
            if (takesValue(option)) {
                const CommandLine::Value* value =
                    CommandLine::valueOf(d, option.names().constFirst());
                QString action = QStringLiteral(" ");
                if (value != nullptr && !value->words.isEmpty()) {
                    action =
                        QLatin1Char('(') + value->words.join(QLatin1Char(' ')) + QLatin1Char(')');
                } else if (value != nullptr) {
                    action = zshFiles(value->files);
                }
                spec += QLatin1Char(':') + zshText(option.valueName()) + QLatin1Char(':') + action;
            }
            s += QStringLiteral("            %1 \\\n").arg(singleQuoted(spec));
        }
        std::vector<CommandLine::Operand> operands = d.operands;
        if (operands.empty()) {
            operands.push_back({QStringLiteral("FILE"), Files::Any});
        }
        for (std::size_t i = 0; i < operands.size(); ++i) {
            // An operand that repeats is written as *, which zsh applies to every later word; the
            // others get their position, counted from 1.
            const bool rest = CommandLine::repeats(d, i, operands.size());
            const QString position = rest ? QStringLiteral("*") : QString::number(i + 1);
            s += QStringLiteral("            %1 \\\n")
                     .arg(singleQuoted(position + QLatin1Char(':') + zshText(operands[i].name) +
                                       QLatin1Char(':') + zshFiles(operands[i].files)));
        }
        // Removes the last space, backslash and newline, so the final spec ends the _arguments
        // call.
        s.chop(3);
        s += QStringLiteral("\n        ;;\n");
    }
    s += QStringLiteral("    esac\n"
                        "}\n\n"
                        "if [[ $zsh_eval_context[-1] == loadautofunc ]]; then\n"
                        "    _ksicons \"$@\"\n"
                        "else\n"
                        "    compdef _ksicons ksicons\n"
                        "fi\n");
    return s;
}

// -f turns file completion off by default, and only commands whose operands take files turn it
// back on. Commands and the global flags are offered until a command word has been seen.
QString ShellCompletion::fish(const std::vector<Command>& commands) {
    QString s =
        QStringLiteral("# fish completion for ksicons, %1.\n\n").arg(QLatin1String(kHeader));
    // help counts as a subcommand, so the top-level words stop after it too.
    const QString all = commandWords(commands) + QStringLiteral(" help");
    s += QStringLiteral("complete -c ksicons -f\n");
    s += QStringLiteral("complete -c ksicons -n 'not __fish_seen_subcommand_from %1' -l help "
                        "-d 'prints the usage'\n"
                        "complete -c ksicons -n 'not __fish_seen_subcommand_from %1' -l version "
                        "-d 'prints the version'\n")
             .arg(all);
    for (const Command& command : commands) {
        const CommandLine::Definition& d = command.definition();
        s += QStringLiteral("complete -c ksicons -n 'not __fish_seen_subcommand_from %1' -a %2 "
                            "-d %3\n")
                 .arg(all, d.name, fishQuoted(firstLine(d.summary)));
    }
    s += QStringLiteral("complete -c ksicons -n 'not __fish_seen_subcommand_from %1' -a help "
                        "-d 'prints the usage of a command'\n"
                        "complete -c ksicons -n '__fish_seen_subcommand_from help' -a %2\n")
             .arg(all, singleQuoted(commandWords(commands)));
    for (const Command& command : commands) {
        const CommandLine::Definition& d = command.definition();
        const QString when = QStringLiteral("-n '__fish_seen_subcommand_from %1'").arg(d.name);
        s += QStringLiteral("complete -c ksicons %1 -l help -d 'prints its usage'\n").arg(when);
        for (const QCommandLineOption& option : d.options) {
            QString line = QStringLiteral("complete -c ksicons %1 -l %2")
                               .arg(when, option.names().constFirst());
            if (takesValue(option)) {
                const CommandLine::Value* value =
                    CommandLine::valueOf(d, option.names().constFirst());
                if (value != nullptr && !value->words.isEmpty()) {
                    line += QStringLiteral(" -x -a %1")
                                .arg(singleQuoted(value->words.join(QLatin1Char(' '))));
                } else if (value != nullptr && value->files == Files::Folder) {
                    line += QStringLiteral(" -x -a '(__fish_complete_directories)'");
                } else if (value != nullptr && value->files != Files::None) {
                    line += QStringLiteral(" -r -F");
                } else {
                    line += QStringLiteral(" -x");
                }
            }
            s += line + QStringLiteral(" -d %1\n").arg(fishQuoted(firstLine(option.description())));
        }
        // Operands: fish has no per-position rule; files when any operand names some.
        bool files = d.operands.empty();
        for (const CommandLine::Operand& operand : d.operands) {
            files = files || operand.files != Files::None;
        }
        // A command without operands also gets files, matching the FILE of any kind that bash and
        // zsh fall back to.
        if (files) {
            s += QStringLiteral("complete -c ksicons %1 -F\n").arg(when);
        }
    }
    return s;
}
