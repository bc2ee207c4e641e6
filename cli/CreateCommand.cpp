#include "CreateCommand.h"

#include "CalcCharset.h"
#include "CalcFile.h"
#include "Cli.h"
#include "DatabaseCreator.h"
#include "FileIo.h"
#include "IconCodec.h"
#include "IconConversion.h"
#include "IconFileReader.h"
#include "Payload.h"
#include "QImageIconCanvas.h"
#include "QtStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A manifest is a text of a few lines per icon; anything larger is no manifest.
constexpr std::size_t kMaxManifestSize = 16 * 1024 * 1024;

struct Options {
    TargetModel model = TargetModel::Ti92PlusV200;
    bool modelGiven = false;
    QString output;
    bool force = false;
    QString manifest;
    QStringList inputs;
};

bool parse(const QStringList& arguments, Options& options) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString a = arguments[i];
        if (a == QLatin1String("--model") && !options.modelGiven) {
            const std::optional<QString> model = Cli::optionValue(arguments, i);
            if (model != QLatin1String("ti89") && model != QLatin1String("ti92p")) {
                return false;
            }
            options.model =
                model == QLatin1String("ti89") ? TargetModel::Ti89 : TargetModel::Ti92PlusV200;
            options.modelGiven = true;
        } else if (a == QLatin1String("--output") && options.output.isEmpty()) {
            const std::optional<QString> output = Cli::optionValue(arguments, i);
            if (!output || output->isEmpty()) {
                return false;
            }
            options.output = *output;
        } else if (a == QLatin1String("--manifest") && options.manifest.isEmpty()) {
            const std::optional<QString> manifest = Cli::optionValue(arguments, i);
            if (!manifest || manifest->isEmpty()) {
                return false;
            }
            options.manifest = *manifest;
        } else if (a == QLatin1String("--force")) {
            options.force = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            return false;
        } else {
            options.inputs << a;
        }
    }
    return options.modelGiven && !options.output.isEmpty();
}

// Collects the entries and their pixels; every failure is one line for the user.
class Builder {
public:
    explicit Builder(TargetModel model) { db.targetModel = model; }

    IconDatabase db;
    std::vector<IconBitmap> bitmaps;
    QString error;

    bool addPicture(const QString& path, const QString& name, const QString& comment,
                    const QString& where) {
        const QString prefix = where.isEmpty() ? path + ": " : where + ": ";
        const auto bytesOfName = CalcCharset::toBytes(name);
        const auto bytesOfComment = CalcCharset::toBytes(comment);
        if (!bytesOfName || !bytesOfComment) {
            error = prefix + "a character has no place in the calculator's character set";
            return false;
        }
        const auto bitmap = encodeIcon(canvas_, toStdString(path));
        if (!bitmap) {
            error = (where.isEmpty() ? QString() : where + ": ") + path +
                    " is not a picture that can be read";
            return false;
        }
        warnUnlessIcon(path);
        const std::size_t limit = static_cast<std::size_t>(traitsOf(db.targetModel).commentLimit);
        if (!db.addEntry(bytesOfName->substr(0, payload::kNameSize),
                         bytesOfComment->substr(0, limit), {})) {
            error = prefix + "more icons than a database holds";
            return false;
        }
        bitmaps.push_back(*bitmap);
        return true;
    }

    // Appends a calculator file's icons as the wizard's "Merge" does.
    bool addCalculatorFile(const QString& path) {
        const Result<IconFile> file = IconFileReader::read(path);
        if (!file) {
            error = path + ' ' + QString::fromStdString(file.error());
            return false;
        }
        std::set<std::string> noScratchPictures;
        const std::vector<IconEntry> entries =
            IconFileReader::entriesFor(file->records, db.entryCount() + 1, noScratchPictures);
        if (!db.appendEntries(entries)) {
            error = path + ": more icons than a database holds";
            return false;
        }
        for (const PayloadRecord& r : file->records) {
            bitmaps.push_back(r.bitmap);
        }
        return true;
    }

    bool addManifest(const QString& manifestPath) {
        const Result<std::vector<std::uint8_t>> text = fileio::readRegularFile(
            QFile::encodeName(manifestPath).toStdString(), kMaxManifestSize);
        if (!text) {
            error = manifestPath + ' ' + QString::fromStdString(text.error());
            return false;
        }
        const QDir base = QFileInfo(manifestPath).absoluteDir();
        const QList<QByteArray> lines =
            QByteArray::fromRawData(reinterpret_cast<const char*>(text->data()),
                                    static_cast<qsizetype>(text->size()))
                .split('\n');
        int lineNumber = 0;
        for (const QByteArray& bytes : lines) {
            QString line = QString::fromUtf8(bytes);
            while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) {
                line.chop(1);
            }
            ++lineNumber;
            if (line.trimmed().isEmpty()) {
                continue;
            }
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() > 3) {
                error = QStringLiteral("%1:%2: more than three tab-separated fields")
                            .arg(manifestPath)
                            .arg(lineNumber);
                return false;
            }
            const QString where = QStringLiteral("%1:%2").arg(manifestPath).arg(lineNumber);
            if (!addPicture(base.absoluteFilePath(fields[0]), fields.value(1), fields.value(2),
                            where)) {
                return false;
            }
        }
        return true;
    }

    // Where a picture that is no icon yet is pointed out; no warnings when empty.
    QTextStream* warnings = nullptr;

private:
    QImageIconCanvas canvas_;

    void warnUnlessIcon(const QString& path) const {
        const Result<bool> isIcon =
            iconconversion::isBlackAndWhiteIconFile(QFile::encodeName(path).toStdString());
        if (warnings && isIcon && !*isIcon) {
            *warnings << "ksicons: warning: " << path
                      << ": only its pure black pixels of the top-left 22 x 22 reach the "
                         "calculator; ksicons convert makes an icon of it\n";
        }
    }
};

bool isCalculatorFile(const QString& path) {
    return path.endsWith(QLatin1String(".89y"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".9xy"), Qt::CaseInsensitive);
}

} // namespace

int CreateCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    Q_UNUSED(out);
    Options options;
    if (!parse(arguments, options)) {
        err << Cli::usage();
        return Cli::kUsage;
    }
    auto fail = [&err](const QString& message) {
        err << "ksicons: " << message << '\n';
        return Cli::kFailed;
    };
    if ((QFileInfo::exists(options.output) || QFileInfo(options.output).isSymLink()) &&
        !options.force) {
        return fail(options.output + " exists; --force replaces it");
    }
    Builder builder(options.model);
    builder.warnings = &err;
    if (!options.manifest.isEmpty() && !builder.addManifest(options.manifest)) {
        return fail(builder.error);
    }
    for (const QString& input : options.inputs) {
        const bool added = isCalculatorFile(input)
                               ? builder.addCalculatorFile(input)
                               : builder.addPicture(input, QFileInfo(input).completeBaseName(),
                                                    QString(), QString());
        if (!added) {
            return fail(builder.error);
        }
    }
    if (builder.db.entryCount() == 0) {
        return fail(QStringLiteral("no icons to write"));
    }
    if (const Status fits = DatabaseCreator::checkSize(builder.db); !fits) {
        return fail(QString::fromStdString(fits.error()));
    }
    const std::vector<std::uint8_t> bytes = writePayload(builder.db, builder.bitmaps);
    const CalcFile file =
        CalcFile::wrap(options.model, calcfile::kVariableName, calcfile::kIconTypeTag, bytes);
    const Status written =
        file.write(QFile::encodeName(options.output).toStdString(),
                   options.force ? fileio::Existing::Replace : fileio::Existing::Keep);
    if (!written) {
        return fail(QString::fromStdString(written.error()));
    }
    return Cli::kOk;
}
