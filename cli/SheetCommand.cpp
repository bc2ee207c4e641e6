/*
 * Implements the sheet command's run; its definition is kept apart. parse turns the command line
 * into Options and checks --scale and --columns as bounded whole numbers. run then checks OUT's
 * format from its extension and reads FILE's icons with the reader list uses. It refuses an empty
 * database, or an existing OUT without --force. It then draws the sheet with IconSheet::draw and
 * saves it with PictureOutput::save, whose result becomes the exit code.
 */
#include "SheetCommand.h"

#include "Cli.h"
#include "FileIo.h"
#include "IconDatabase.h"
#include "IconSheet.h"
#include "ListCommand.h"
#include "PictureOutput.h"
#include "QtStrings.h"

namespace {

struct Options {
    IconSheet::Layout layout;
    bool force = false;
    QString file;
    QString output;
};

// A whole number from 1 to most given to option, or what is wrong with it.
Result<int> countOf(const CommandLine& line, const char* option, int most) {
    // Both options have defaults in the definition, so a value is always present. Example: --scale
    // 0 gives --scale 0: N is 1 to, followed by most.
    const QString text = line.value(QString::fromLatin1(option));
    bool isNumber = false;
    const int n = text.toInt(&isNumber);
    if (!isNumber || n < 1 || n > most) {
        return failure(std::string("--") + option + ' ' + toStdString(text) + ": N is 1 to " +
                       std::to_string(most));
    }
    return n;
}

Result<Options> parse(const QStringList& arguments) {
    CommandLine line(SheetCommand::definition());
    if (!line.parse(arguments)) {
        // The parse error comes back as text, so run refuses it with the usage, like a bad number.
        return failure(toStdString(line.error()));
    }
    const Result<int> scale = countOf(line, "scale", IconSheet::kMaxScale);
    if (!scale) {
        return scale.failure();
    }
    // A row can hold no more columns than a database can have entries.
    const Result<int> columns = countOf(line, "columns", IconDatabase::kMaxEntries);
    if (!columns) {
        return columns.failure();
    }
    Options options;
    options.layout = {*scale, *columns, line.isSet(QStringLiteral("labels"))};
    options.force = line.isSet(QStringLiteral("force"));
    options.file = line.operands()[0];
    options.output = line.operands()[1];
    return options;
}

} // namespace

int SheetCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    Q_UNUSED(out);
    const Result<Options> parsed = parse(arguments);
    if (!parsed) {
        return CommandLine::refuse(definition(), toQString(parsed.error()), err);
    }
    const Options& options = *parsed;
    const QByteArray format = PictureOutput::formatOf(options.output);
    // An empty format means the extension is not one save can write; nothing has been read yet.
    if (format.isEmpty()) {
        return CommandLine::refuse(definition(),
                                   options.output + ": the picture's format comes from its "
                                                    "extension: .png, .bmp or .pbm",
                                   err);
    }
    const Result<IconFile> icons = ListCommand::readIcons(options.file);
    if (!icons) {
        err << Cli::kPrefix << toQString(icons.error()) << '\n';
        return Cli::kFailed;
    }
    // An empty database would draw nothing, so the command fails rather than write an empty
    // picture.
    if (icons->records.empty()) {
        err << Cli::kPrefix << options.file << " holds no icons: no sheet written\n";
        return Cli::kFailed;
    }
    // Checked after reading, so a bad FILE is reported first; save is still given force.
    if (fileio::isTaken(toStdString(options.output)) && !options.force) {
        err << Cli::kPrefix << Cli::existsWithoutForce(options.output) << '\n';
        return Cli::kFailed;
    }
    const Result<QImage> sheet = IconSheet::draw(icons->records, options.layout);
    if (!sheet) {
        err << Cli::kPrefix << "cannot write " << options.output << ": the sheet "
            << toQString(sheet.error()) << '\n';
        return Cli::kFailed;
    }
    return PictureOutput::save(*sheet, options.output, format, options.force, err);
}
