#include "CommandLine.h"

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
    if (!parser_.parse(QStringList{QStringLiteral("ksicons")} + arguments)) {
        const QStringList unknown = parser_.unknownOptionNames();
        if (!unknown.isEmpty()) {
            return mistake(QStringLiteral("unknown option --") + unknown.constFirst());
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
        if (option.valueName().isEmpty()) {
            continue;
        }
        const QString name = QStringLiteral("--") + option.names().constFirst();
        const QStringList values = parser_.values(option.names().constFirst());
        if (values.size() > 1) {
            return mistake(name + QStringLiteral(" is given more than once"));
        }
        for (const QString& value : values) {
            if (value.isEmpty() || value.startsWith(QLatin1String("--"))) {
                return mistake(name + QStringLiteral(" takes a value, not ") +
                               (value.isEmpty() ? QStringLiteral("nothing") : value));
            }
        }
    }
    operands_ = parser_.positionalArguments();
    if (operands_.size() < definition_.fewestOperands) {
        return mistake(QStringLiteral("too few operands"));
    }
    if (definition_.mostOperands >= 0 && operands_.size() > definition_.mostOperands) {
        return mistake(QStringLiteral("unexpected operand ") +
                       operands_.at(definition_.mostOperands));
    }
    return true;
}
