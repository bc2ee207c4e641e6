#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>

#include <vector>

// One command of the companion: what it takes, read with QCommandLineParser in the style all
// commands share. The same definition gives the usage line, the help, the manual and the shell
// completions, so they cannot drift from what is parsed. Beyond QCommandLineParser's own rules:
// a value is never another option ("--output --force" is a mistake, not a file named --force),
// never empty, an option that takes a value is given once, a value from a fixed list is one of
// them, and a required option is there.
class CommandLine {
public:
    // What a value or an operand names, for the shell to complete.
    enum class Files {
        None,       // no file: a name, a number
        Any,        // any file
        Calculator, // a calculator file (.89y, .9xy, .v2y)
        Picture,    // a picture
        Input,      // a picture or a calculator file
        Folder,
    };
    // An operand as the synopsis names it ("FILE"), and what it names.
    struct Operand {
        QString name;
        Files files = Files::Any;
    };
    // What an option's value is: one of words, or a file of a kind.
    struct Value {
        QString option; // "model"
        QStringList words = {};
        Files files = Files::None;
    };

    struct Definition {
        QString name;     // "create"
        QString synopsis; // what follows the name in the usage line
        QString summary;  // what the command does, for --help; lines of at most 70
        std::vector<QCommandLineOption> options;
        qsizetype fewestOperands = 0;
        qsizetype mostOperands = -1; // -1: no limit
        // In order; the last one stands for any further. Empty: files of any kind.
        std::vector<Operand> operands = {};
        // Options whose value is not free text.
        std::vector<Value> values = {};
        // Options without which the command cannot run ("model").
        QStringList required = {};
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

    // Says what is wrong with a command line on err, on one line naming the command ("ksicons
    // create: unknown option --bogus"), and returns the status of a wrong command line: Cli
    // adds the line that points at the command's help.
    static int refuse(const Definition& definition, const QString& what, QTextStream& err);

    // --model and the calculators it takes, the same in every command.
    static Value modelValue();

    // What the value of an option is; nullptr when it is free text.
    static const Value* valueOf(const Definition& definition, const QString& option);
    // Whether operand i of the count shown (a definition without operands may be shown one) also
    // stands for any further ones: the last, when more operands may follow.
    static bool repeats(const Definition& definition, std::size_t i, std::size_t count);

private:
    const Definition& definition_;
    QCommandLineParser parser_;
    QStringList operands_;
    QString error_;
};
