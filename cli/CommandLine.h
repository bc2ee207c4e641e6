#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <vector>

// One command of the companion: what it takes, read with QCommandLineParser in the style all
// commands share. The same definition gives the usage line and the help, so they cannot drift
// from what is parsed. Beyond QCommandLineParser's own rules: a value is never another option
// ("--output --force" is a mistake, not a file named --force), never empty, and an option that
// takes a value is given once.
class CommandLine {
public:
    struct Definition {
        QString name;     // "create"
        QString synopsis; // what follows the name in the usage line
        QString summary;  // what the command does, for --help; lines of at most 70
        std::vector<QCommandLineOption> options;
        qsizetype fewestOperands = 0;
        qsizetype mostOperands = -1; // -1: no limit
    };

    explicit CommandLine(const Definition& definition);

    // Reads arguments (without the program's and the command's names); false on a mistake.
    bool parse(const QStringList& arguments);
    // After a mistake, what it was, naming the argument when there is one: "unknown option
    // --sharpen", "--threshold takes a value, not --fit".
    const QString& error() const { return error_; }

    bool isSet(const QString& option) const { return parser_.isSet(option); }
    // The option's value; empty when it was not given.
    QString value(const QString& option) const { return parser_.value(option); }
    const QStringList& operands() const { return operands_; }

private:
    const Definition& definition_;
    QCommandLineParser parser_;
    QStringList operands_;
    QString error_;
};
