#include "ConvertCommand.h"

#include "Cli.h"
#include "FileIo.h"
#include "IconConversion.h"
#include "QtStrings.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

namespace {

using iconconversion::Dither;
using iconconversion::Framing;

struct Options {
    iconconversion::Options conversion;
    bool framingGiven = false;
    bool thresholdGiven = false;
    bool ditherGiven = false;
    bool force = false;
    QStringList operands;
};

bool parse(const QStringList& arguments, Options& options) {
    const QList<std::pair<QString, Framing>> framings = {
        {"--fit", Framing::Fit}, {"--fill", Framing::Fill}, {"--as-is", Framing::AsIs}};
    const QList<std::pair<QString, Dither>> dithers = {{"none", Dither::None},
                                                       {"floyd-steinberg", Dither::FloydSteinberg},
                                                       {"atkinson", Dither::Atkinson},
                                                       {"ordered", Dither::Ordered}};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString a = arguments[i];
        const auto framing = std::find_if(framings.begin(), framings.end(),
                                          [&a](const auto& f) { return f.first == a; });
        if (framing != framings.end() && !options.framingGiven) {
            options.conversion.framing = framing->second;
            options.framingGiven = true;
        } else if (a == QLatin1String("--threshold") && !options.thresholdGiven) {
            const std::optional<QString> value = Cli::optionValue(arguments, i);
            bool isNumber = false;
            const int n = value ? value->toInt(&isNumber) : 0;
            if (value == QLatin1String("auto")) {
                options.conversion.threshold.reset();
            } else if (isNumber && n >= 0 && n <= 255) {
                options.conversion.threshold = n;
            } else {
                return false;
            }
            options.thresholdGiven = true;
        } else if (a == QLatin1String("--dither") && !options.ditherGiven) {
            const std::optional<QString> value = Cli::optionValue(arguments, i);
            const auto dither = std::find_if(dithers.begin(), dithers.end(),
                                             [&value](const auto& d) { return d.first == value; });
            if (dither == dithers.end()) {
                return false;
            }
            options.conversion.dither = dither->second;
            options.ditherGiven = true;
        } else if (a == QLatin1String("--invert")) {
            options.conversion.invert = true;
        } else if (a == QLatin1String("--force")) {
            options.force = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            return false;
        } else {
            options.operands << a;
        }
    }
    return options.operands.size() == 2;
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

int ConvertCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    Q_UNUSED(out);
    Options options;
    if (!parse(arguments, options)) {
        err << Cli::usage();
        return Cli::kUsage;
    }
    const QString& picture = options.operands[0];
    const QString& output = options.operands[1];
    const QByteArray format = formatOf(output);
    if (format.isEmpty()) {
        err << "ksicons: " << output << ": the picture's format comes from its extension: .bmp, "
            << ".png or .pbm\n"
            << Cli::usage();
        return Cli::kUsage;
    }
    if ((QFileInfo::exists(output) || QFileInfo(output).isSymLink()) && !options.force) {
        err << "ksicons: " << output << " exists; --force replaces it\n";
        return Cli::kFailed;
    }
    const Result<QImage> icon = iconconversion::convertPictureFile(
        QFile::encodeName(picture).toStdString(), options.conversion);
    if (!icon) {
        err << "ksicons: " << picture << ' ' << toQString(icon.error()) << '\n';
        return Cli::kFailed;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!icon->save(&buffer, format.constData())) {
        err << "ksicons: cannot write " << output << ": Qt has no " << format << " writer\n";
        return Cli::kFailed;
    }
    const Status written = fileio::writeFileAtomically(
        QFile::encodeName(output).toStdString(),
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                  static_cast<std::size_t>(bytes.size())),
        options.force ? fileio::Existing::Replace : fileio::Existing::Keep);
    if (!written) {
        err << "ksicons: cannot write " << output << ": " << toQString(written.error()) << '\n';
        return Cli::kFailed;
    }
    return Cli::kOk;
}
