/*
 * Parses one command's arguments against its Definition with QCommandLineParser, then checks what
 * the parser does not: repeated, empty or option-like values, values outside a fixed word list,
 * required options and operand counts. parse stops at the first mistake and leaves a short phrase
 * in error_, which refuse prints after the command's name. The static helpers read a Definition
 * without parsing anything.
 */
#include "CommandLine.h"

#include "Cli.h"
#include "Suggestion.h"

namespace {

// "a, b or c"
QString alternatives(const QStringList& words) {
    // Fewer than two words are joined as they are: one word comes back alone, none as an empty
    // string. The three model words give "ti89, ti92p or v200".
    if (words.size() < 2) {
        return words.join(QString());
    }
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") +
           words.back();
}

} // namespace

CommandLine::CommandLine(const Definition& definition) : definition_(definition) {
    // "-x" is a mistaken long option, not x, a and... as single letters.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QCommandLineOption& option : definition_.options) {
        parser_.addOption(option);
    }
}

bool CommandLine::parse(const QStringList& arguments) {
    const auto mistake = [this](const QString& what) {
        error_ = what;
        return false;
    };
    error_.clear();
    // The parser takes the first item as the program's name, so one is put before the arguments.
    if (!parser_.parse(QStringList{QStringLiteral("ksicons")} + arguments)) {
        const QStringList unknown = parser_.unknownOptionNames();
        if (!unknown.isEmpty()) {
            QStringList known;
            for (const QCommandLineOption& option : definition_.options) {
                known << option.names().constFirst();
            }
            known << QStringLiteral("help");
            // Only the first unknown option is reported. The guess is the closest of the command's
            // option names, with help included.
            const QString guess = Suggestion::closest(unknown.constFirst(), known);
            return mistake(
                QStringLiteral("unknown option --") + unknown.constFirst() +
                (guess.isEmpty() ? QString() : QStringLiteral("; did you mean --") + guess + '?'));
        }
        // Qt's own sentence ("Missing value after '--model'."), as a phrase like ours.
        QString text = parser_.errorText();
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
        if (!text.isEmpty()) {
            text[0] = text[0].toLower();
        }
        return mistake(text);
    }
    for (const QCommandLineOption& option : definition_.options) {
        // Options without a value name are flags and have no value to check.
        if (option.valueName().isEmpty()) {
            continue;
        }
        const QString name = QStringLiteral("--") + option.names().constFirst();
        // Values are looked up by the option's first name, as every check here does.
        const QStringList values = parser_.values(option.names().constFirst());
        if (values.size() > 1) {
            return mistake(name + QStringLiteral(" is given more than once"));
        }
        for (const QString& value : values) {
            // An empty value comes from "--output=" or an empty argument. A value starting with
            // "--" is another option that the parser swallowed as a value.
            if (value.isEmpty() || value.startsWith(QLatin1String("--"))) {
                return mistake(name + QStringLiteral(" takes a value, not ") +
                               (value.isEmpty() ? QStringLiteral("nothing") : value));
            }
            const Value* kind = valueOf(definition_, option.names().constFirst());
            // No Value entry, or one with an empty word list, leaves the value free text.
            if (kind != nullptr && !kind->words.isEmpty() && !kind->words.contains(value)) {
                return mistake(name + QStringLiteral(" takes ") + alternatives(kind->words) +
                               QStringLiteral(", not ") + value);
            }
        }
    }
    for (const QString& option : definition_.required) {
        if (!parser_.isSet(option)) {
            return mistake(QStringLiteral("--") + option + QStringLiteral(" is missing"));
        }
    }
    operands_ = parser_.positionalArguments();
    // The first absent operand is named when the definition lists it. With operands PICTURE and
    // OUT and one given, missing is 1, giving "OUT is missing".
    if (operands_.size() < definition_.fewestOperands) {
        const qsizetype missing = operands_.size();
        if (missing < static_cast<qsizetype>(definition_.operands.size())) {
            return mistake(definition_.operands[missing].name + QStringLiteral(" is missing"));
        }
        return mistake(QStringLiteral("too few operands"));
    }
    // A limit of -1 allows any count. Otherwise the first extra operand, at index mostOperands, is
    // named.
    if (definition_.mostOperands >= 0 && operands_.size() > definition_.mostOperands) {
        return mistake(QStringLiteral("unexpected operand ") +
                       operands_.at(definition_.mostOperands));
    }
    return true;
}

int CommandLine::refuse(const Definition& definition, const QString& what, QTextStream& err) {
    err << "ksicons " << definition.name << ": " << what << '\n';
    return Cli::kUsage;
}

CommandLine::Value CommandLine::modelValue() {
    return {QStringLiteral("model"),
            {QStringLiteral("ti89"), QStringLiteral("ti92p"), QStringLiteral("v200")}};
}

const CommandLine::Value* CommandLine::valueOf(const Definition& definition,
                                               const QString& option) {
    // Matched on the option's name as Value::option holds it, without dashes.
    for (const Value& value : definition.values) {
        if (value.option == option) {
            return &value;
        }
    }
    return nullptr;
}

bool CommandLine::repeats(const Definition& definition, std::size_t i, std::size_t count) {
    // With mostOperands -1 and count 1, operand 0 repeats. With mostOperands 2 and count 2,
    // operand 1 does not, since nothing may follow it.
    return i + 1 == count &&
           (definition.mostOperands < 0 || definition.mostOperands > static_cast<qsizetype>(count));
}
