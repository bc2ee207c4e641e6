/*
 * Runs "Create!" from its checks to the finished file in the program directory, and tells the user
 * every outcome. It refuses an empty database, a missing converter or a name no file can take. It
 * then draws every picture, builds the payload and checks its size before writing "temp.bdd". Next
 * it asks before overwriting the target, parks an older converter output, runs the converter in
 * the program directory, renames the output onto the target and moves the parked file back. Each
 * failure message ends with the line "Unable to create database."
 */
#include "DatabaseWriter.h"

#include "IconCodec.h"
#include "Payload.h"
#include "QtStrings.h"
#include "ScratchFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const QString kUnable = QStringLiteral("Unable to create database.");
constexpr char kLineFeed = '\n';

// Renames over an existing target, as the system's rename does; QFile::rename refuses that.
QString replaceFile(const QString& from, const QString& to) {
    // An empty result means success; otherwise it holds the system's text for errno, which callers
    // put in their message.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    return {};
}

} // namespace

DatabaseWriter::DatabaseWriter(const IconDatabase& db, IconCanvas& canvas, UserDialogs& dialogs,
                               ConverterRunner& runner, QString programDir)
    : db_(db), canvas_(canvas), dialogs_(dialogs), runner_(runner),
      programDir_(std::move(programDir)) {}

QString DatabaseWriter::converterPath(const QString& programDir) {
    return QDir(programDir).filePath(QStringLiteral("ttbin2oth"));
}

QString DatabaseWriter::path(const QString& name) const {
    return QDir(programDir_).filePath(name);
}

DatabaseWriter::Outcome DatabaseWriter::fail(const QString& firstLine) {
    // The reason comes first and the fixed closing line follows it, shown with the critical icon.
    dialogs_.message(firstLine + kLineFeed + kUnable, UserDialogs::Icon::Critical);
    return Outcome::Failed;
}

DatabaseWriter::Outcome DatabaseWriter::failFile(const QString& what, const QString& file,
                                                 const QString& reason) {
    // For example "Cannot write", "temp.bdd" and "No space left on device" give "Cannot write
    // temp.bdd: No space left on device".
    return fail(QStringLiteral("%1 %2: %3").arg(what, file, reason));
}

DatabaseWriter::Outcome DatabaseWriter::createDatabaseFile() {
    if (db_.entryCount() == 0) {
        dialogs_.message(QStringLiteral("Empty database"), UserDialogs::Icon::Information);
        return Outcome::Refused;
    }
    if (!QFileInfo(converterPath(programDir_)).isFile()) {
        dialogs_.message(QStringLiteral("ttbin2oth not found!") + kLineFeed + kUnable,
                         UserDialogs::Icon::Critical);
        return Outcome::Refused;
    }
    const QString dbName = toQString(db_.dbName);
    // These refusals come before the current directory changes and before any file is touched.
    if (dbName.contains(QLatin1Char('/')) || dbName.contains(QChar(0)) ||
        dbName == QLatin1String(".") || dbName == QLatin1String("..")) {
        dialogs_.message(QStringLiteral("\"%1\" cannot be the name of a file.").arg(dbName) +
                             kLineFeed + kUnable,
                         UserDialogs::Icon::Critical);
        return Outcome::Refused;
    }
    QDir::setCurrent(programDir_);

    // Every picture is drawn before anything is written, so that a missing one stops the run
    // with all files as they were.
    std::vector<IconBitmap> bitmaps;
    bitmaps.reserve(static_cast<std::size_t>(db_.entryCount()));
    for (int k = 1; k <= db_.entryCount(); ++k) {
        const QString iconFile = toQString(db_.entry(k).iconFile);
        // absoluteFilePath resolves a relative picture name against the program directory and
        // keeps a full path as it is.
        const auto bitmap =
            encodeIcon(canvas_, toStdString(QDir(programDir_).absoluteFilePath(iconFile)));
        if (!bitmap) {
            return fail(QStringLiteral("The picture of icon %1 cannot be read:").arg(k) +
                        kLineFeed + iconFile);
        }
        bitmaps.push_back(*bitmap);
    }
    // The bitmaps go in entry order, one for each entry, as the loop above collected them.
    const std::vector<std::uint8_t> bytes = writePayload(db_, bitmaps);
    if (bytes.size() > payload::kMaxSizeInOneVariable) {
        return fail(QStringLiteral("The database takes %1 bytes; one calculator variable holds "
                                   "at most %2.")
                        .arg(bytes.size())
                        .arg(payload::kMaxSizeInOneVariable));
    }
    // QSaveFile writes to a temporary file and renames it over temp.bdd only on commit. A short
    // write or a failed commit therefore leaves any older temp.bdd whole.
    QSaveFile payloadFile(path(QLatin1String(ScratchFiles::kPayload)));
    if (!payloadFile.open(QIODevice::WriteOnly) ||
        payloadFile.write(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !payloadFile.commit()) {
        return failFile(QStringLiteral("Cannot write"), QLatin1String(ScratchFiles::kPayload),
                        payloadFile.errorString());
    }

    const TargetModelTraits& traits = traitsOf(db_.targetModel);
    const QString extension = toQString(traits.extension);
    const QString targetName = dbName + extension;
    const QString target = path(targetName);
    const QString outputName = QLatin1String(ScratchFiles::kConverterOutputBase) + extension;
    const QString output = path(outputName);
    const QString parked = path(QLatin1String(ScratchFiles::kParked));

    // Declining returns before anything is parked or converted; the temp.bdd just written stays.
    if (QFileInfo::exists(target) &&
        !dialogs_.askYesNo(targetName + QStringLiteral(" already exists.") + kLineFeed +
                               QStringLiteral("Overwrite existing file?"),
                           UserDialogs::Icon::Question)) {
        return Outcome::Declined;
    }

    // A database named like the converter's output is that output. In that case nothing is parked
    // and no rename follows the converter.
    const bool targetIsOutput = targetName == outputName;
    bool isParked = false;
    if (QFileInfo::exists(output) && !targetIsOutput) {
        // An older parked file is never overwritten, so a second parked copy can never replace the
        // first.
        if (QFileInfo::exists(parked)) {
            return failFile(QStringLiteral("Cannot park"), outputName,
                            QStringLiteral("an older parked file %1 is in the way")
                                .arg(QLatin1String(ScratchFiles::kParked)));
        }
        if (const QString error = replaceFile(output, parked); !error.isEmpty()) {
            return failFile(QStringLiteral("Cannot rename"), outputName, error);
        }
        isParked = true;
    }
    // The parked file goes back under its name on every way out from here.
    auto restore = [&]() -> QString {
        if (!isParked) {
            return {};
        }
        isParked = false;
        return replaceFile(parked, output);
    };

    // The old target stays until the new file replaces it, so that a converter that fails loses
    // nothing.
    const ConverterRunner::Outcome run = runner_.run(
        converterPath(programDir_),
        {toQString(traits.converterSwitch), QStringLiteral("icon"),
         QLatin1String(ScratchFiles::kPayload), QLatin1String(ScratchFiles::kConverterOutputBase)},
        programDir_, timeoutMs_);
    // A run counts only when the converter finished, exited with 0 and left the output file.
    const bool converted = run.finished && run.exitCode == 0 && QFileInfo::exists(output);
    if (!converted) {
        if (!targetIsOutput) {
            QFile::remove(output); // whatever a failed converter left half-made
        }
        restore();
        QString reason = run.error;
        // The runner's own error comes first. Without one, a clean exit that wrote nothing says
        // so, and any other end gives its exit status.
        if (reason.isEmpty()) {
            reason = run.finished && run.exitCode == 0
                         ? QStringLiteral("it wrote no file %1").arg(outputName)
                         : QStringLiteral("exit status %1").arg(run.exitCode);
        }
        return fail(QStringLiteral("ttbin2oth failed.") + kLineFeed + reason);
    }
    if (!targetIsOutput) {
        // One rename replaces the old target, so the folder holds either the old file or the new
        // one. If the rename fails, the output is removed and the parked file goes back.
        if (const QString error = replaceFile(output, target); !error.isEmpty()) {
            QFile::remove(output);
            restore();
            return failFile(QStringLiteral("Cannot rename"),
                            outputName + QStringLiteral(" to ") + targetName, error);
        }
    }
    // The database file exists even on this path, but the outcome is Failed so the user learns
    // where the older output stayed.
    if (const QString error = restore(); !error.isEmpty()) {
        dialogs_.message(QStringLiteral("Database created in ") + targetName + kLineFeed +
                             QStringLiteral("but the older %1 stays parked as %2: %3")
                                 .arg(outputName, QLatin1String(ScratchFiles::kParked), error),
                         UserDialogs::Icon::Critical);
        return Outcome::Failed;
    }
    dialogs_.message(QStringLiteral("Done!") + kLineFeed + QStringLiteral("Database created in ") +
                         targetName,
                     UserDialogs::Icon::Information);
    return Outcome::Created;
}
