#include "CreateCommand.h"

#include "CalcCharset.h"
#include "CalculatorFile.h"
#include "Cli.h"
#include "IconCodec.h"
#include "Payload.h"
#include "QImageIconCanvas.h"
#include "QtStrings.h"
#include "TiVariableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr std::size_t kNameLimit = 8;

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
        const QString& a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (a == QLatin1String("--model") && hasValue && !options.modelGiven) {
            const QString model = arguments[++i];
            if (model != QLatin1String("ti89") && model != QLatin1String("ti92p")) {
                return false;
            }
            options.model =
                model == QLatin1String("ti89") ? TargetModel::Ti89 : TargetModel::Ti92PlusV200;
            options.modelGiven = true;
        } else if (a == QLatin1String("--output") && hasValue && options.output.isEmpty()) {
            options.output = arguments[++i];
        } else if (a == QLatin1String("--manifest") && hasValue && options.manifest.isEmpty()) {
            options.manifest = arguments[++i];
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
        const std::size_t limit = static_cast<std::size_t>(traitsOf(db.targetModel).commentLimit);
        if (!db.addEntry(bytesOfName->substr(0, kNameLimit), bytesOfComment->substr(0, limit),
                         {})) {
            error = prefix + "more icons than a database holds";
            return false;
        }
        bitmaps.push_back(*bitmap);
        return true;
    }

    bool addCalculatorFile(const QString& path) {
        const CalculatorFile::Result file = CalculatorFile::read(path);
        if (const QString problem = CalculatorFile::problem(file); !problem.isEmpty()) {
            error = path + ' ' + problem;
            return false;
        }
        std::vector<IconEntry> entries;
        for (const PayloadRecord& r : file.payload.records) {
            entries.push_back({r.name, r.comment, {}, r.recordSize});
        }
        if (!db.appendEntries(entries)) {
            error = path + ": more icons than a database holds";
            return false;
        }
        for (const PayloadRecord& r : file.payload.records) {
            bitmaps.push_back(r.bitmap);
        }
        return true;
    }

    bool addManifest(const QString& manifestPath) {
        QFile file(manifestPath);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            error = manifestPath + ": " + file.errorString();
            return false;
        }
        const QDir base = QFileInfo(manifestPath).absoluteDir();
        int lineNumber = 0;
        while (!file.atEnd()) {
            QString line = QString::fromUtf8(file.readLine());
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

private:
    QImageIconCanvas canvas_;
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
    if (QFileInfo::exists(options.output) && !options.force) {
        return fail(options.output + " exists; --force replaces it");
    }
    Builder builder(options.model);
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
    const std::vector<std::uint8_t> bytes = writePayload(builder.db, builder.bitmaps);
    const std::size_t limit = TiVariableFile::maxContentSize("icon");
    if (bytes.size() > limit) {
        return fail(QStringLiteral("the database takes %1 bytes; one calculator variable holds at "
                                   "most %2")
                        .arg(bytes.size())
                        .arg(limit));
    }
    const std::string error =
        TiVariableFile::write(toStdString(options.output), options.model, "ksicons", "icon", bytes);
    if (!error.empty()) {
        return fail(QString::fromStdString(error));
    }
    return Cli::kOk;
}
