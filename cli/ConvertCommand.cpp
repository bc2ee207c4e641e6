/*
 * Runs the convert command. parse turns the command line into Options, refusing combinations
 * CommandLine cannot judge alone. run then either converts PICTURE into one icon picture saved as
 * OUT or, with --candidates, writes one numbered PNG per candidate reading into a folder. On both
 * paths an existing file stops the work unless --force is given, and the check comes before
 * anything is written. Command-line mistakes go through CommandLine::refuse and return the usage
 * status; failures loading or writing return kFailed.
 */
#include "ConvertCommand.h"

#include "Cli.h"
#include "FileIo.h"
#include "IconConversion.h"
#include "PictureOutput.h"
#include "QtStrings.h"
#include "QuietStderr.h"

#include <QBuffer>

namespace {

using iconconversion::Dither;
using iconconversion::Framing;

struct Options {
    iconconversion::Options conversion;
    bool force = false;
    QString picture;
    QString output;     // empty with --candidates
    QString candidates; // the folder of the gallery's candidates; empty without
};

// The options, or what is wrong with the command line, naming the argument.
Result<Options> parse(const QStringList& arguments) {
    // The generic checks run first, so the code below can rely on the definition's operand counts
    // and on dither being a listed word.
    CommandLine line(ConvertCommand::definition());
    if (!line.parse(arguments)) {
        return failure(toStdString(line.error()));
    }
    Options options;
    options.candidates = line.value(QStringLiteral("candidates"));
    const bool gallery = !options.candidates.isEmpty();
    // The definition allows 1 or 2: PICTURE alone with --candidates, PICTURE OUT without.
    if (gallery && line.operands().size() > 1) {
        return failure(toStdString(QStringLiteral("unexpected operand ") + line.operands()[1] +
                                   QStringLiteral(" (--candidates DIR takes PICTURE alone)")));
    }
    // Without a gallery, the second operand is the output picture, so two operands are needed.
    if (!gallery && line.operands().size() < 2) {
        return failure("OUT is missing");
    }
    // The candidates are the tone choices themselves.
    for (const char* tone : {"threshold", "dither", "invert", "line-art"}) {
        if (gallery && line.isSet(QString::fromLatin1(tone))) {
            return failure(std::string("--candidates and --") + tone +
                           ": the candidates are the readings themselves");
        }
    }
    QStringList framings;
    for (const auto& [name, framing] :
         {std::pair{"fit", Framing::Fit}, {"fill", Framing::Fill}, {"as-is", Framing::AsIs}}) {
        // Every framing that is set is collected, so two or more can be named in the refusal, e.g.
        // "--fit and --fill: one framing at most".
        if (line.isSet(QString::fromLatin1(name))) {
            options.conversion.framing = framing;
            framings << QStringLiteral("--") + QLatin1String(name);
        }
    }
    if (framings.size() > 1) {
        return failure(toStdString(framings.join(QStringLiteral(" and ")) +
                                   QStringLiteral(": one framing at most")));
    }
    const QString threshold = line.value(QStringLiteral("threshold"));
    // "auto" keeps the default threshold. Anything else must parse as an integer from 0 to 255, so
    // "256" or "dark" is refused.
    if (threshold != QLatin1String("auto")) {
        bool isNumber = false;
        const int n = threshold.toInt(&isNumber);
        if (!isNumber || n < 0 || n > 255) {
            return failure(toStdString(QStringLiteral("--threshold ") + threshold +
                                       QStringLiteral(": N is 0 to 255, or auto")));
        }
        options.conversion.threshold = n;
    }
    const QString dither = line.value(QStringLiteral("dither"));
    // CommandLine has refused any other name.
    for (const auto& [name, kind] : {std::pair{"none", Dither::None},
                                     {"floyd-steinberg", Dither::FloydSteinberg},
                                     {"atkinson", Dither::Atkinson},
                                     {"ordered", Dither::Ordered}}) {
        // A value matching none of these names leaves the default dither in place.
        if (dither == QLatin1String(name)) {
            options.conversion.dither = kind;
        }
    }
    if (line.isSet(QStringLiteral("line-art"))) {
        if (options.conversion.dither != Dither::None) {
            // Line art is black where lines are: nothing to dither.
            return failure(toStdString(QStringLiteral("--line-art and --dither ") + dither +
                                       QStringLiteral(": line art is not dithered")));
        }
        options.conversion.reading = iconconversion::Reading::LineArt;
    }
    options.conversion.invert = line.isSet(QStringLiteral("invert"));
    // The automatic reading also chooses which side is ink; a threshold given by number is the
    // user's own reading.
    options.conversion.autoInvert =
        !options.conversion.threshold && !line.isSet(QStringLiteral("no-auto-invert"));
    options.force = line.isSet(QStringLiteral("force"));
    options.picture = line.operands()[0];
    options.output = gallery ? QString() : line.operands()[1];
    return options;
}

// Views the bytes without copying. The span stays valid only while the QByteArray lives unchanged,
// which is why pictures is kept until the write.
std::span<const std::uint8_t> spanOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// DIR/1-photo.png, DIR/2-line-art.png...: every file checked before any is written, then all
// written together, as extract writes its pictures.
int writeCandidates(const Options& options, QTextStream& err) {
    const std::string dir = toStdString(options.candidates);
    // The lambda is called at once, so quiet lasts only as long as the load.
    Result<iconconversion::PictureSource> source = [&] {
        const QuietStderr quiet;
        return iconconversion::PictureSource::load(toStdString(options.picture));
    }();
    if (!source) {
        err << Cli::kPrefix << options.picture << ' ' << toQString(source.error()) << '\n';
        return Cli::kFailed;
    }
    const std::vector<iconconversion::Candidate> gallery =
        iconconversion::candidates(*source, options.conversion);
    // A slash is added only when missing: "out" and "out/" both give paths like "out/1-photo.png".
    const std::string folder = dir.ends_with('/') ? dir : dir + '/';
    std::vector<std::string> paths;
    std::vector<QByteArray> pictures;
    // Every picture is encoded in memory before the folder is made or any file is touched.
    for (const iconconversion::Candidate& candidate : gallery) {
        paths.push_back(folder + std::to_string(candidate.number) + '-' + candidate.name + ".png");
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        candidate.icon.save(&buffer, "png");
        pictures.push_back(bytes);
    }
    if (const Status made = fileio::makeFolders(dir); !made) {
        err << Cli::kPrefix << "cannot create the folder " << options.candidates << ": "
            << toQString(made.error()) << '\n';
        return Cli::kFailed;
    }
    // One taken path without --force refuses the whole set, so no file is written.
    for (const std::string& path : paths) {
        if (!options.force && fileio::isTaken(path)) {
            err << Cli::kPrefix << Cli::existsWithoutForce(toQString(path)) << '\n';
            return Cli::kFailed;
        }
    }
    std::vector<fileio::FileToWrite> files;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        files.push_back({paths[i], spanOf(pictures[i])});
    }
    const Status written = fileio::writeFilesAtomically(
        files, options.force ? fileio::Existing::Replace : fileio::Existing::Keep);
    if (!written) {
        err << Cli::kPrefix << toQString(written.error()) << '\n';
        return Cli::kFailed;
    }
    return Cli::kOk;
}

} // namespace

int ConvertCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    Q_UNUSED(out);
    const Result<Options> parsed = parse(arguments);
    if (!parsed) {
        return CommandLine::refuse(definition(), toQString(parsed.error()), err);
    }
    const Options& options = *parsed;
    if (!options.candidates.isEmpty()) {
        return writeCandidates(options, err);
    }
    const QString& picture = options.picture;
    const QString& output = options.output;
    // An empty format means the extension is not one formatOf knows. That is a command-line
    // mistake, so it is refused with the usage status rather than kFailed.
    const QByteArray format = PictureOutput::formatOf(output);
    if (format.isEmpty()) {
        return CommandLine::refuse(definition(),
                                   output + ": the picture's format comes from its extension: "
                                            ".bmp, .png or .pbm",
                                   err);
    }
    // Checked before converting, so an existing OUT without --force costs no conversion.
    if (fileio::isTaken(toStdString(output)) && !options.force) {
        err << Cli::kPrefix << Cli::existsWithoutForce(output) << '\n';
        return Cli::kFailed;
    }
    const Result<QImage> icon = [&] {
        const QuietStderr quiet;
        return iconconversion::convertPictureFile(toStdString(picture), options.conversion);
    }();
    if (!icon) {
        err << Cli::kPrefix << picture << ' ' << toQString(icon.error()) << '\n';
        return Cli::kFailed;
    }
    // The exit status is save's own.
    return PictureOutput::save(*icon, output, format, options.force, err);
}
