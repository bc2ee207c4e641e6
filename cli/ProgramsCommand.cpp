/*
 * Runs the programs command, which lists programs either over a link to a calculator or from the
 * files given, never both. An optional icon database adds an icon column. The database is read
 * first, and its family then chooses the link's model and rejects a calculator or file of the
 * other family. Each output line holds FOLDER\NAME, kind, size and, with a database, "icon" or "no
 * icon", separated by tabs, with names made printable.
 */
#include "ProgramsCommand.h"

#include "CalcCharset.h"
#include "Cli.h"
#include "IconFileReader.h"
#include "IconNames.h"
#include "LinkCommand.h"
#include "ProgramListing.h"
#include "QtStrings.h"

#include <optional>

namespace {

// A name in the calculator's set, as UTF-8 on one line: a file's name may hold anything.
QString printable(const std::string& calculatorText) {
    QString out;
    for (const QChar c : CalcCharset::toText(calculatorText)) {
        // The backslash is escaped as well, to \x5c, since it separates folder from name in the
        // output. Control characters and DEL become \xHH, so a tab gives \x09.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == u'\\') {
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

QString familyText(TargetModel family) {
    // Any family other than Ti89 is named as the TI-92 Plus and Voyage 200.
    return family == TargetModel::Ti89 ? QStringLiteral("the TI-89")
                                       : QStringLiteral("the TI-92 Plus and Voyage 200");
}

void print(QTextStream& out, const std::vector<CalculatorProgram>& programs,
           const std::optional<IconNames>& icons) {
    for (const CalculatorProgram& p : programs) {
        out << printable(p.folder) << '\\' << printable(p.name) << '\t'
            << toQString(ProgramListing::kindName(p.kind)) << '\t' << p.size;
        if (icons) {
            out << '\t' << (icons->contains(p.name) ? "icon" : "no icon");
        }
        out << '\n';
    }
}

} // namespace

const CommandLine::Definition& ProgramsCommand::definition() {
    static const CommandLine::Definition programs{
        QStringLiteral("programs"),
        QStringLiteral("[--cable KIND] [--port N] [--model ti89|ti92p|v200] [--database DB]\n"
                       "       ksicons programs [--database DB] FILE..."),
        QStringLiteral("lists the programs on the calculator (TI-BASIC programs, functions,\n"
                       "assembly programs), or in calculator files and groups, sorted:\n"
                       "FOLDER\\NAME, kind, size and, with --database, \"icon\" or\n"
                       "\"no icon\" as DB has an icon of that name (in any case)"),
        [] {
            std::vector<QCommandLineOption> options = LinkCommand::cableOptions();
            options.insert(
                options.end(),
                {QCommandLineOption(QStringLiteral("model"), QStringLiteral("the calculator"),
                                    QStringLiteral("ti89|ti92p|v200")),
                 QCommandLineOption(QStringLiteral("database"),
                                    QStringLiteral("the icon database to compare with"),
                                    QStringLiteral("DB"))});
            return options;
        }(),
        0,
        -1,
        {{QStringLiteral("FILE"), CommandLine::Files::Any}},
        [] {
            std::vector<CommandLine::Value> values = LinkCommand::cableValues();
            values.insert(values.end(),
                          {CommandLine::modelValue(),
                           {QStringLiteral("database"), {}, CommandLine::Files::Calculator}});
            return values;
        }()};
    return programs;
}

int ProgramsCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    CommandLine line(definition());
    std::optional<LinkCommand::CableOptions> cable;
    // cableOptionsOf is asked only after a successful parse. A --cable or --port it cannot read is
    // a usage error, like a failed parse.
    if (!line.parse(arguments) || !(cable = LinkCommand::cableOptionsOf(line))) {
        return Cli::kUsage;
    }
    std::optional<CalculatorModel> model;
    // An unknown --model name is a usage error too.
    if (line.isSet(QStringLiteral("model")) &&
        !(model = calculatorModelFromName(toStdString(line.value(QStringLiteral("model")))))) {
        return Cli::kUsage;
    }
    const QStringList& files = line.operands();
    // --model counts as a link option, so "programs --model ti89 a.89p" is refused.
    const bool cableOptions = line.isSet(QStringLiteral("cable")) ||
                              line.isSet(QStringLiteral("port")) || model.has_value();
    if (!files.isEmpty() && cableOptions) {
        return CommandLine::refuse(definition(),
                                   QStringLiteral("FILE... or a calculator (--cable, --port, "
                                                  "--model), not both"),
                                   err);
    }

    // The database first: a typo there should not cost a listing.
    std::optional<TargetModel> family;
    std::optional<IconNames> icons;
    if (line.isSet(QStringLiteral("database"))) {
        const QString database = line.value(QStringLiteral("database"));
        const Result<IconFile> read = IconFileReader::read(database);
        if (!read) {
            err << Cli::kPrefix << database << ' ' << toQString(read.error()) << '\n';
            return Cli::kFailed;
        }
        // The family comes from the database file itself and later judges the calculator or each
        // file.
        family = read->model;
        icons.emplace(read->records);
    }

    if (files.isEmpty()) {
        // Without --model, the database's calculator, else either: both speak the same protocol.
        const CalculatorModel linkModel =
            model.value_or(family == TargetModel::Ti92PlusV200 ? CalculatorModel::Ti92Plus
                                                               : CalculatorModel::Ti89);
        const std::unique_ptr<CalculatorLink> link = LinkCommand::open(*cable, linkModel, err);
        if (!link) {
            return Cli::kFailed;
        }
        if (!model) {
            // Without --model, a calculator of either family may answer. Its family is compared
            // with the database's once the listing is done.
            link->acceptEitherFamily();
        }
        Result<std::vector<CalculatorProgram>> programs = [&] {
            // The session lives only for the listing. Its destructor runs when the lambda returns,
            // before any error or line is printed.
            LinkCommand::Session session(*link, err);
            return ProgramListing::onCalculator(*link);
        }();
        if (!programs) {
            err << Cli::kPrefix << toQString(programs.error()) << '\n';
            return Cli::kFailed;
        }
        if (const std::optional<TargetModel> answering = link->answeringFamily();
            family && answering && *answering != *family) {
            err << Cli::kPrefix << line.value(QStringLiteral("database")) << " is for "
                << familyText(*family) << ", and the calculator is one of "
                << familyText(*answering) << '\n';
            return Cli::kFailed;
        }
        print(out, *programs, icons);
        return Cli::kOk;
    }

    // Each file on its own: one that cannot be read is said, and the others are still listed.
    bool allRead = true;
    std::vector<CalculatorProgram> programs;
    for (const QString& file : files) {
        // Each file is read on its own, and a failed one is reported while the loop carries on
        // with the rest.
        const Result<ProgramListing::FilePrograms> read = ProgramListing::inFile(toStdString(file));
        if (!read) {
            err << Cli::kPrefix << file << ' ' << toQString(read.error()) << '\n';
            allRead = false;
        } else if (family && read->family != *family) {
            err << Cli::kPrefix << file << " is for " << familyText(read->family) << ", not "
                << familyText(*family) << " like " << line.value(QStringLiteral("database"))
                << '\n';
            allRead = false;
        } else {
            programs.insert(programs.end(), read->programs.begin(), read->programs.end());
        }
    }
    // Programs from all files are sorted together, so the output does not follow the order of the
    // files.
    ProgramListing::sort(programs);
    print(out, programs, icons);
    // The files that were read are still printed, but any failure makes the status kFailed.
    return allRead ? Cli::kOk : Cli::kFailed;
}
