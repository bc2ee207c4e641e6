#include "CreateCommand.h"

#include "CalcCharset.h"
#include "CalcFile.h"
#include "Cli.h"
#include "DatabaseCreator.h"
#include "FileIo.h"
#include "IconFileReader.h"
#include "IconNames.h"
#include "Payload.h"
#include "PictureImages.h"
#include "PlainBmp.h"
#include "QtStrings.h"
#include "QuietStderr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace {

// A manifest is a text of a few lines per icon; anything larger is no manifest.
constexpr std::size_t kMaxManifestSize = 16 * 1024 * 1024;

struct Options {
    TargetModel model = TargetModel::Ti92PlusV200;
    QString output;
    bool force = false;
    QString manifest;
    QStringList inputs;
};

std::optional<Options> parse(const QStringList& arguments) {
    CommandLine line(CreateCommand::definition());
    if (!line.parse(arguments)) {
        return std::nullopt;
    }
    // A Voyage 200 file is a TI-92 Plus one: the same variable, read by both.
    Options options;
    options.model = line.value(QStringLiteral("model")) == QLatin1String("ti89")
                        ? TargetModel::Ti89
                        : TargetModel::Ti92PlusV200;
    options.output = line.value(QStringLiteral("output"));
    options.force = line.isSet(QStringLiteral("force"));
    options.manifest = line.value(QStringLiteral("manifest"));
    options.inputs = line.operands();
    return options;
}

// Collects the entries and their pixels; every failure is one line for the user. Pictures are
// only noted while the entries are collected, so that the limits that need no pixels (how many
// icons, how many bytes) are checked before any picture is decoded, and each picture file is
// decoded once however many icons name it.
class Builder {
public:
    explicit Builder(TargetModel model) { db.targetModel = model; }

    IconDatabase db;
    QString error;

    bool addPicture(const QString& path, const QString& name, const QString& comment,
                    const QString& where) {
        const QString prefix = where.isEmpty() ? path + ": " : where + ": ";
        // A name loses the characters the calculator lacks, as in the wizard's editor, and a
        // warning says which; a comment has no such warning, so it is refused instead.
        IconNames::Typed typedName = IconNames::fromTyped(name);
        const auto bytesOfComment = CalcCharset::toBytes(comment);
        if (!bytesOfComment) {
            error = prefix + "a character has no place in the calculator's character set";
            return false;
        }
        // Cutting a comment would lose text nobody asked to lose; a name is cut, as documented.
        const std::size_t limit = static_cast<std::size_t>(traitsOf(db.targetModel).commentLimit);
        if (bytesOfComment->size() > limit) {
            error = prefix + QStringLiteral("icon %1 \"%2\": its comment has %3 characters; a %4 "
                                            "comment holds %5")
                                 .arg(db.entryCount() + 1)
                                 .arg(name.left(payload::kNameSize))
                                 .arg(bytesOfComment->size())
                                 .arg(toQString(traitsOf(db.targetModel).typeText))
                                 .arg(limit);
            return false;
        }
        if (!db.addEntry(typedName.name, *bytesOfComment, {})) {
            error = prefix + "more icons than a database holds";
            return false;
        }
        sources_.push_back(Source{{}, path, where, std::move(typedName.leftOut)});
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
            sources_.push_back(Source{r.bitmap, {}, {}});
        }
        return true;
    }

    bool addManifest(const QString& manifestPath) {
        const Result<std::vector<std::uint8_t>> text =
            fileio::readRegularFile(toStdString(manifestPath), kMaxManifestSize);
        if (!text) {
            error = manifestPath + ' ' + QString::fromStdString(text.error());
            return false;
        }
        // Joined as text: making it absolute would go through the current folder's name, which
        // Qt cannot give back when it is not UTF-8.
        const QString base = QFileInfo(manifestPath).path() + QLatin1Char('/');
        const QList<QByteArray> lines =
            QByteArray::fromRawData(reinterpret_cast<const char*>(text->data()),
                                    static_cast<qsizetype>(text->size()))
                .split('\n');
        int lineNumber = 0;
        for (const QByteArray& bytes : lines) {
            QString line = toQString(std::string_view(bytes.constData(), bytes.size()));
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
            const QString picture = QDir::isAbsolutePath(fields[0]) ? fields[0] : base + fields[0];
            if (!addPicture(picture, fields.value(1), fields.value(2), where)) {
                return false;
            }
        }
        return true;
    }

    // The pixels of every entry, in order: the noted pictures decoded, each file once, and the
    // warning about a picture that is no icon yet taken from the same decoded picture. Standard
    // error is quiet for the whole batch (the image libraries speak up on their own); the
    // warnings wait until it is back.
    std::optional<std::vector<IconBitmap>> bitmaps() {
        QString pending;
        std::optional<std::vector<IconBitmap>> out;
        {
            const QuietStderr quiet;
            out = decodeAll(pending);
        }
        if (warnings != nullptr) {
            *warnings << pending;
        }
        return out;
    }

    // Where a picture that is no icon yet is pointed out; no warnings when empty.
    QTextStream* warnings = nullptr;

    // One line for each icon whose name the shell will not take as the user may expect.
    QString nameWarnings() const {
        std::vector<std::string> names;
        names.reserve(db.entries().size());
        for (const IconEntry& e : db.entries()) {
            names.push_back(e.name);
        }
        QString lines;
        for (int k = 1; k <= db.entryCount(); ++k) {
            const auto index = static_cast<std::size_t>(k - 1);
            std::vector<NameWarning> found = sources_[index].leftOut;
            const std::vector<NameWarning> more = IconNames::warningsFor(names[index], names, k);
            found.insert(found.end(), more.begin(), more.end());
            if (found.empty()) {
                continue;
            }
            QStringList said;
            for (const NameWarning& w : found) {
                said << nameWarningText(w, k);
            }
            lines += QString::fromLatin1(Cli::kPrefix) +
                     QStringLiteral("warning: icon %1 \"%2\": ")
                         .arg(QString::number(k), CalcCharset::toText(names[index])) +
                     said.join(QStringLiteral("; ")) + '\n';
        }
        return lines;
    }

private:
    // Where an entry's pixels come from: a calculator file's record, or a picture to decode.
    struct Source {
        IconBitmap bitmap;
        QString picture; // empty for a record's bitmap
        QString where;   // the manifest line naming the picture, if any
        // The characters a typed name lost; the names of calculator files lost none.
        std::vector<NameWarning> leftOut = {};
    };

    std::vector<Source> sources_;

    static QString nameWarningText(const NameWarning& w, int self) {
        switch (w.kind) {
        case NameWarning::Kind::NoProgramName:
            return QStringLiteral("no program can have this name; the shell will show it for none");
        case NameWarning::Kind::SameName:
            return QStringLiteral("icon %1 \"%2\" has the same name; the shell takes %3")
                .arg(QString::number(w.otherIcon), CalcCharset::toText(w.otherName),
                     w.otherIcon < self ? QStringLiteral("that one, the first")
                                        : QStringLiteral("this one, the first"));
        case NameWarning::Kind::LeftOut:
            return QStringLiteral("\"%1\" is not one of the calculator's characters and was left "
                                  "out")
                .arg(QString::fromUcs4(&w.character, 1));
        }
        return {};
    }

    static QString notAnIconYet(const QString& picture) {
        return QString::fromLatin1(Cli::kPrefix) + "warning: " + picture +
               ": only its pure black pixels of the top-left 22 x 22 reach the calculator; "
               "ksicons convert makes an icon of it\n";
    }

    // A plain BMP, read without the image library; anything else (or a file that cannot be
    // read) goes to the picture reader, whose rules and errors hold for every picture: the image
    // library is loaded only for those.
    static std::optional<PlainBmp::Icon> readPlain(const QString& path) {
        const Result<std::vector<std::uint8_t>> bytes =
            fileio::readRegularFile(toStdString(path), PlainBmp::kMaxFileSize);
        return bytes ? PlainBmp::read(*bytes) : std::nullopt;
    }

    std::optional<std::vector<IconBitmap>> decodeAll(QString& pending) {
        std::map<QString, IconBitmap> decoded;
        std::vector<IconBitmap> out;
        out.reserve(sources_.size());
        for (const Source& source : sources_) {
            if (source.picture.isEmpty()) {
                out.push_back(source.bitmap);
                continue;
            }
            auto known = decoded.find(source.picture);
            if (known == decoded.end()) {
                std::optional<PlainBmp::Icon> read = readPlain(source.picture);
                if (!read) {
                    const Result<const ImagesModule*> images = PictureImages::get();
                    if (!images) {
                        error = toQString(images.error());
                        return std::nullopt;
                    }
                    read = (*images)->readPicture(source.picture);
                }
                if (!read) {
                    error = (source.where.isEmpty() ? QString() : source.where + ": ") +
                            source.picture + " is not a picture that can be read";
                    return std::nullopt;
                }
                if (!read->isBlackAndWhite) {
                    pending += notAnIconYet(source.picture);
                }
                known = decoded.emplace(source.picture, read->bitmap).first;
            }
            out.push_back(known->second);
        }
        return out;
    }
};

} // namespace

const CommandLine::Definition& CreateCommand::definition() {
    static const CommandLine::Definition create{
        QStringLiteral("create"),
        QStringLiteral("--model ti89|ti92p|v200 --output OUT [--force] [--manifest FILE]\n"
                       "               [INPUT ...]"),
        QStringLiteral("builds a calculator file from a manifest (picture, name and comment per\n"
                       "line, tab-separated), pictures and other calculator files"),
        {QCommandLineOption(QStringLiteral("model"), QStringLiteral("the calculator"),
                            QStringLiteral("ti89|ti92p|v200")),
         QCommandLineOption(QStringLiteral("output"), QStringLiteral("the file to write"),
                            QStringLiteral("OUT")),
         QCommandLineOption(QStringLiteral("force"), QStringLiteral("replaces an existing OUT")),
         QCommandLineOption(QStringLiteral("manifest"),
                            QStringLiteral("picture<TAB>name<TAB>comment per line"),
                            QStringLiteral("FILE"))},
        0,
        -1,
        {{QStringLiteral("INPUT"), CommandLine::Files::Input}},
        {CommandLine::modelValue(),
         {QStringLiteral("output"), {}, CommandLine::Files::Calculator},
         {QStringLiteral("manifest"), {}, CommandLine::Files::Any}},
        {QStringLiteral("model"), QStringLiteral("output")}};
    return create;
}

int CreateCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    Q_UNUSED(out);
    const std::optional<Options> parsed = parse(arguments);
    if (!parsed) {
        return Cli::kUsage;
    }
    const Options& options = *parsed;
    auto fail = [&err](const QString& message) {
        err << Cli::kPrefix << message << '\n';
        return Cli::kFailed;
    };
    // A file named for the other family would be refused by every reader afterwards.
    const std::string output = toStdString(options.output);
    if (const auto named = CalcFile::modelOfName(output); named && *named != options.model) {
        return CommandLine::refuse(
            definition(),
            QStringLiteral("a ") + toQString(traitsOf(options.model).typeText) +
                QStringLiteral(" database is a ") + toQString(traitsOf(options.model).extension) +
                QStringLiteral(" file, not ") + toQString(traitsOf(*named).extension),
            err);
    }
    if (fileio::isTaken(output) && !options.force) {
        return fail(Cli::existsWithoutForce(options.output));
    }
    Builder builder(options.model);
    builder.warnings = &err;
    if (!options.manifest.isEmpty() && !builder.addManifest(options.manifest)) {
        return fail(builder.error);
    }
    for (const QString& input : options.inputs) {
        const bool added =
            CalcFile::modelOfName(toStdString(input))
                ? builder.addCalculatorFile(input)
                : builder.addPicture(input, CalcCharset::toText(CalcCharset::nameOfFile(input)),
                                     QString(), QString());
        if (!added) {
            return fail(builder.error);
        }
    }
    if (builder.db.entryCount() == 0) {
        return fail(QStringLiteral("no icons to write"));
    }
    // Comments of another family's files may be longer than this one's hold; cutting them
    // would lose text nobody asked to lose.
    const std::size_t limit = static_cast<std::size_t>(traitsOf(options.model).commentLimit);
    for (int k = 1; k <= builder.db.entryCount(); ++k) {
        const IconEntry& entry = builder.db.entry(k);
        if (entry.comment.size() > limit) {
            return fail(QStringLiteral("icon %1 \"%2\": its comment has %3 characters; a %4 "
                                       "comment holds %5")
                            .arg(k)
                            .arg(CalcCharset::toText(entry.name))
                            .arg(entry.comment.size())
                            .arg(toQString(traitsOf(options.model).typeText))
                            .arg(limit));
        }
    }
    if (const Status fits = DatabaseCreator::checkSize(builder.db); !fits) {
        return fail(QString::fromStdString(fits.error()));
    }
    const std::optional<std::vector<IconBitmap>> bitmaps = builder.bitmaps();
    if (!bitmaps) {
        return fail(builder.error);
    }
    const std::vector<std::uint8_t> bytes = writePayload(builder.db, *bitmaps);
    const CalcFile file =
        CalcFile::wrap(options.model, calcfile::kVariableName, calcfile::kIconTypeTag, bytes);
    const Status written =
        file.write(output, options.force ? fileio::Existing::Replace : fileio::Existing::Keep);
    if (!written) {
        return fail(QString::fromStdString(written.error()));
    }
    err << builder.nameWarnings();
    return Cli::kOk;
}
