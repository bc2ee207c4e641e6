#include "CommandLine.h"

CommandLine::CommandLine(const Definition& definition) : definition_(definition) {
    // "-x" is a mistaken long option, not x, a and... as single letters.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QCommandLineOption& option : definition_.options) {
        parser_.addOption(option);
    }
}

bool CommandLine::parse(const QStringList& arguments) {
    if (!parser_.parse(QStringList{QStringLiteral("ksicons")} + arguments)) {
        return false;
    }
    for (const QCommandLineOption& option : definition_.options) {
        if (option.valueName().isEmpty()) {
            continue;
        }
        const QStringList values = parser_.values(option.names().constFirst());
        if (values.size() > 1) {
            return false;
        }
        for (const QString& value : values) {
            if (value.isEmpty() || value.startsWith(QLatin1String("--"))) {
                return false;
            }
        }
    }
    operands_ = parser_.positionalArguments();
    return operands_.size() >= definition_.fewestOperands &&
           (definition_.mostOperands < 0 || operands_.size() <= definition_.mostOperands);
}
