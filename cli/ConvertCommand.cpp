#include "ConvertCommand.h"

#include "Cli.h"
#include "FileIo.h"
#include "IconConversion.h"
#include "QtStrings.h"
#include "QuietStderr.h"

#include <QBuffer>
#include <QFileInfo>

namespace {

using iconconversion::Dither;
using iconconversion::Framing;

struct Options {
    iconconversion::Options conversion;
    bool force = false;
    QString picture;
    QString output;
};

// The options, or what is wrong with the command line, naming the argument.
Result<Options> parse(const QStringList& arguments) {
    CommandLine line(ConvertCommand::definition());
    if (!line.parse(arguments)) {
        return failure(toStdString(line.error()));
    }
    Options options;
    QStringList framings;
    for (const auto& [name, framing] :
         {std::pair{"fit", Framing::Fit}, {"fill", Framing::Fill}, {"as-is", Framing::AsIs}}) {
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
    bool known = false;
    for (const auto& [name, kind] : {std::pair{"none", Dither::None},
                                     {"floyd-steinberg", Dither::FloydSteinberg},
                                     {"atkinson", Dither::Atkinson},
                                     {"ordered", Dither::Ordered}}) {
        if (dither == QLatin1String(name)) {
            options.conversion.dither = kind;
            known = true;
        }
    }
    if (!known) {
        return failure(toStdString(QStringLiteral("--dither ") + dither +
                                   QStringLiteral(": KIND is none, floyd-steinberg, atkinson or "
                                                  "ordered")));
    }
    options.conversion.invert = line.isSet(QStringLiteral("invert"));
    options.force = line.isSet(QStringLiteral("force"));
    options.picture = line.operands()[0];
    options.output = line.operands()[1];
    return options;
}

// The writer Qt has for OUT's extension; empty for any other.
QByteArray formatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("bmp") || suffix == QLatin1String("png") ||
                   suffix == QLatin1String("pbm")
               ? suffix.toLatin1()
               : QByteArray();
}

} // namespace

const CommandLine::Definition& ConvertCommand::definition() {
    static const CommandLine::Definition convert{
        QStringLiteral("convert"),
        QStringLiteral("[--fit | --fill | --as-is] [--threshold N | --threshold auto]\n"
                       "               [--dither none|floyd-steinberg|atkinson|ordered] "
                       "[--invert] [--force]\n               PICTURE OUT"),
        QStringLiteral("makes OUT (.bmp, .png or .pbm) a 22 x 22 black-and-white icon of "
                       "PICTURE;\nan existing OUT is replaced only with --force"),
        {QCommandLineOption(QStringLiteral("fit"),
                            QStringLiteral("scales the whole picture in (the default)")),
         QCommandLineOption(QStringLiteral("fill"), QStringLiteral("scales it to cover the icon")),
         QCommandLineOption(QStringLiteral("as-is"), QStringLiteral("keeps the top-left 22 x 22")),
         QCommandLineOption(QStringLiteral("threshold"),
                            QStringLiteral("black below N (0-255), or chosen by Otsu's method\n"
                                           "(auto, the default)"),
                            QStringLiteral("N|auto"), QStringLiteral("auto")),
         QCommandLineOption(QStringLiteral("dither"),
                            QStringLiteral("none (the default), "
                                           "floyd-steinberg,\n"
                                           "atkinson or ordered"),
                            QStringLiteral("KIND"), QStringLiteral("none")),
         QCommandLineOption(QStringLiteral("invert"), QStringLiteral("swaps black and white")),
         QCommandLineOption(QStringLiteral("force"), QStringLiteral("replaces an existing OUT"))},
        2,
        2};
    return convert;
}

int ConvertCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    Q_UNUSED(out);
    const Result<Options> parsed = parse(arguments);
    if (!parsed) {
        err << Cli::kPrefix << toQString(parsed.error()) << '\n';
        return Cli::kUsage;
    }
    const Options& options = *parsed;
    const QString& picture = options.picture;
    const QString& output = options.output;
    const QByteArray format = formatOf(output);
    if (format.isEmpty()) {
        err << Cli::kPrefix << output << ": the picture's format comes from its extension: .bmp, "
            << ".png or .pbm\n";
        return Cli::kUsage;
    }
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
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!icon->save(&buffer, format.constData())) {
        err << Cli::kPrefix << "cannot write " << output << ": Qt has no " << format << " writer\n";
        return Cli::kFailed;
    }
    const Status written = fileio::writeFileAtomically(
        toStdString(output),
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                  static_cast<std::size_t>(bytes.size())),
        options.force ? fileio::Existing::Replace : fileio::Existing::Keep);
    if (!written) {
        err << Cli::kPrefix << "cannot write " << output << ": " << toQString(written.error())
            << '\n';
        return Cli::kFailed;
    }
    return Cli::kOk;
}
