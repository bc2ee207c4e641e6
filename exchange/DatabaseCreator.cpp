/*
 * Builds a calculator file from an icon database. It checks the converter and the name, encodes
 * each icon picture and writes the payload into a scratch folder, then runs the converter there
 * and puts its output at the target. convertAndInstall works out the Names once, parks an existing
 * output file when scratch and destination are one folder, runs convert and then install, and
 * returns the parked file on every way out. running_ points at the current run only while the
 * converter runs, so abandon can stop it, remove its half-made output and restore the parked file.
 */
#include "DatabaseCreator.h"

#include "CalcFileLayout.h"
#include "IconCodec.h"
#include "Payload.h"
#include "QtStrings.h"
#include "ScratchFiles.h"

#include <QDir>
#include <QFileInfo>

#include <climits>

// The paths of one run, worked out once in convertAndInstall: output and parked lie in the scratch
// folder, and the target may be anywhere.
struct DatabaseCreator::Names {
    QString outputName; // what the converter writes: "ksicons" + extension
    QString output;
    QString targetName;
    QString target;
    // Where an existing output file waits while the converter runs.
    QString parked;
    // The converter writes the target itself (same folder, same name), so nothing is renamed,
    // copied or removed afterwards.
    bool targetIsOutput;
    bool targetElsewhere; // outside the folder: copied there, not renamed
};

// scratch_ is built from folder_, so folder_ must stay declared before it; an empty scratch means
// the destination folder doubles as scratch.
DatabaseCreator::DatabaseCreator(QString folder, QString converter, FileSystem& files,
                                 ConverterRunner& runner, QString scratch)
    : folder_(std::move(folder)), scratch_(scratch.isEmpty() ? folder_ : std::move(scratch)),
      converter_(std::move(converter)), files_(files), runner_(runner) {}

QString DatabaseCreator::path(const QString& name) const {
    return QDir(folder_).filePath(name);
}

QString DatabaseCreator::scratchPath(const QString& name) const {
    return QDir(scratch_).filePath(name);
}

// For example, a database named icons for the TI-89 gives icons.89y.
QString DatabaseCreator::targetName(const IconDatabase& db) const {
    return toQString(db.dbName) + toQString(traitsOf(db.targetModel).extension);
}

QString DatabaseCreator::targetPath(const IconDatabase& db) const {
    return path(targetName(db));
}

// Checks only the converter file and the name; size and pictures are checked later, by encode.
Status DatabaseCreator::validate(const IconDatabase& db) const {
    if (!QFileInfo(converter_).isFile()) {
        return failure("ttbin2oth not found!");
    }
    if (!canNameFile(db.dbName, db.targetModel)) {
        return failure(toStdString(
            QStringLiteral("\"%1\" cannot be the name of a file.").arg(toQString(db.dbName))));
    }
    return {};
}

// The extension counts toward NAME_MAX, because the whole file name must fit.
bool DatabaseCreator::canNameFile(std::string_view dbName, TargetModel model) {
    // An empty name would make a hidden file named by the extension alone.
    return !dbName.empty() && dbName.find('/') == std::string_view::npos &&
           dbName.find('\0') == std::string_view::npos && dbName != "." && dbName != ".." &&
           dbName.size() + traitsOf(model).extension.size() <= NAME_MAX;
}

Status DatabaseCreator::checkSize(const IconDatabase& db) {
    // The size comes from the entries alone, so an oversized database fails before any picture is
    // read.
    if (const std::size_t size = payloadSize(db.entries()); size > calcfile::kMaxPayloadSize) {
        return failure(toStdString(QStringLiteral("The database takes %1 bytes; one calculator "
                                                  "variable holds at most %2.")
                                       .arg(size)
                                       .arg(calcfile::kMaxPayloadSize)));
    }
    return {};
}

Result<std::vector<std::uint8_t>> DatabaseCreator::encode(const IconDatabase& db,
                                                          IconCanvas& canvas) const {
    if (Status fits = checkSize(db); !fits) {
        return failure(fits.error());
    }
    std::vector<IconBitmap> bitmaps;
    bitmaps.reserve(static_cast<std::size_t>(db.entryCount()));
    // Icons are numbered from 1. A relative picture name is resolved against the scratch folder,
    // and the first picture that cannot be read stops the whole encode.
    for (int k = 1; k <= db.entryCount(); ++k) {
        const QString iconFile = toQString(db.entry(k).iconFile);
        const auto bitmap =
            encodeIcon(canvas, toStdString(QDir(scratch_).absoluteFilePath(iconFile)));
        if (!bitmap) {
            return failure(toStdString(
                QStringLiteral("The picture of icon %1 cannot be read:\n%2").arg(k).arg(iconFile)));
        }
        bitmaps.push_back(*bitmap);
    }
    // The global writePayload, not this class's member of the same name, turns the database and
    // bitmaps into bytes.
    return ::writePayload(db, bitmaps);
}

// The payload goes under the fixed scratch name that convert later passes to the converter as its
// input.
Status DatabaseCreator::writePayload(std::span<const std::uint8_t> payloadBytes) {
    if (const Status written =
            files_.writeFile(scratchPath(QLatin1String(ScratchFiles::kPayload)), payloadBytes);
        !written) {
        return failure(std::string("Cannot write ") + ScratchFiles::kPayload + ": " +
                       written.error());
    }
    return {};
}

// Moves an existing output file aside so the run cannot overwrite it. It returns false when there
// is nothing to park or the output is the target itself, and it fails instead of covering an older
// parked file.
Result<bool> DatabaseCreator::park(const Names& names) {
    if (!files_.exists(names.output) || names.targetIsOutput) {
        return false;
    }
    if (files_.exists(names.parked)) {
        return failure(
            toStdString(QStringLiteral("Cannot park %1: an older parked file %2 is in "
                                       "the way")
                            .arg(names.outputName, QLatin1String(ScratchFiles::kParked))));
    }
    if (const Status moved = files_.renameIfFree(names.output, names.parked); !moved) {
        return failure(toStdString(QStringLiteral("Cannot rename %1: ").arg(names.outputName)) +
                       moved.error());
    }
    return true;
}

Status DatabaseCreator::convert(const IconDatabase& db, const Names& names) {
    const ConverterRunner::Outcome run = runner_.run(
        converter_,
        {toQString(traitsOf(db.targetModel).converterSwitch), toQString(calcfile::kIconTypeTag),
         QLatin1String(ScratchFiles::kPayload), toQString(calcfile::kVariableName)},
        scratch_, timeoutMs_);
    // Success needs a finished run, exit code 0 and an output file; a zero exit that wrote nothing
    // still fails.
    if (run.finished && run.exitCode == 0 && files_.exists(names.output)) {
        return {};
    }
    if (!names.targetIsOutput) {
        files_.remove(names.output); // whatever a failed converter left half-made
    }
    QString reason = run.error;
    // The runner's own message comes first; without one, the text tells a missing file from a
    // non-zero exit.
    if (reason.isEmpty()) {
        reason = run.finished && run.exitCode == 0
                     ? QStringLiteral("it wrote no file %1").arg(names.outputName)
                     : QStringLiteral("exit status %1").arg(run.exitCode);
    }
    return failure(toStdString(QStringLiteral("ttbin2oth failed.\n") + reason));
}

Status DatabaseCreator::copyFile(const QString& from, const QString& to) {
    // A calculator file holds one variable of at most 64 KiB; anything far larger is no such file.
    constexpr std::size_t kMaxCalculatorFile = std::size_t{1} << 20;
    // The file is read with a cap of 1 << 20 bytes, and a failed read is reported as the native
    // path followed by the reader's error.
    const Result<std::vector<std::uint8_t>> bytes = files_.readFile(from, kMaxCalculatorFile);
    if (!bytes) {
        return failure(toStdString(QDir::toNativeSeparators(from)) + ' ' + bytes.error());
    }
    if (const Status written = files_.writeFile(to, *bytes); !written) {
        return failure(
            toStdString(QStringLiteral("Cannot write %1: ").arg(QDir::toNativeSeparators(to))) +
            written.error());
    }
    return {};
}

// The scratch output is gone after every path except when it is the target: moved on a successful
// rename, removed after a copy, or removed when the rename fails.
Status DatabaseCreator::install(const Names& names) {
    if (names.targetIsOutput) {
        return {};
    }
    if (names.targetElsewhere) {
        const Status copied = copyFile(names.output, names.target);
        files_.remove(names.output);
        return copied;
    }
    if (const Status moved = files_.rename(names.output, names.target); !moved) {
        files_.remove(names.output);
        return failure(toStdString(QStringLiteral("Cannot rename %1 to %2: ")
                                       .arg(names.outputName, names.targetName)) +
                       moved.error());
    }
    return {};
}

std::optional<QString> DatabaseCreator::restore(const Names& names) {
    // The user is told when the file did not go back under its own name.
    const QString extension = names.outputName.mid(names.outputName.lastIndexOf(QLatin1Char('.')));
    const Result<ScratchFiles::Returned> returned =
        ScratchFiles::returnParked(files_, scratch_, extension);
    // None is returned when the file went back under its own name; otherwise a line tells where it
    // now is.
    if (!returned) {
        return QStringLiteral("The older %1 stays parked as %2: %3")
            .arg(names.outputName, names.parked, toQString(returned.error()));
    }
    if (returned->refusal.empty()) {
        return std::nullopt;
    }
    return QStringLiteral("The older %1 could not go back under its name (%2); it is now %3.")
        .arg(names.outputName, toQString(returned->refusal), returned->path);
}

void DatabaseCreator::abandon() {
    // Acts only during convertAndInstall's converter run, the one time running_ is set; clearing
    // running_ first makes a second call do nothing.
    if (running_ == nullptr) {
        return;
    }
    Run& run = *running_;
    running_ = nullptr;
    runner_.stop();
    if (!run.names.targetIsOutput) {
        files_.remove(run.names.output);
    }
    // Clearing run.parked keeps convertAndInstall, which checks the same flag after convert
    // returns, from restoring the file a second time.
    if (run.parked) {
        run.parked = false;
        (void)restore(run.names); // nobody is left to tell where it went
    }
}

Result<DatabaseCreator::Created> DatabaseCreator::convertAndInstall(const IconDatabase& db) {
    // The default target is the database's file name inside the destination folder.
    return convertAndInstall(db, targetPath(db));
}

Result<DatabaseCreator::Created> DatabaseCreator::convertAndInstall(const IconDatabase& db,
                                                                    const QString& target) {
    const QString extension = toQString(traitsOf(db.targetModel).extension);
    Names names;
    names.outputName = toQString(calcfile::kVariableName) + extension;
    names.output = scratchPath(names.outputName);
    const QFileInfo targetFile(target);
    names.targetName = targetFile.fileName();
    names.target = target;
    // Folders are compared as QDir values, not as strings.
    names.targetElsewhere = QDir(targetFile.absolutePath()) != QDir(folder_);
    names.parked = scratchPath(QLatin1String(ScratchFiles::kParked));
    const bool apart = QDir(scratch_) != QDir(folder_);
    // For example, with no separate scratch folder and a target named ksicons.89y in the folder
    // itself, the converter writes the target directly.
    names.targetIsOutput = !apart && !names.targetElsewhere && names.targetName == names.outputName;

    bool parked = false;
    if (apart) {
        // Only a run of ours, cut short, leaves this file in the scratch folder; the user's
        // own files are elsewhere and need no parking.
        files_.remove(names.output);
    } else if (const Result<bool> step = park(names); !step) {
        // A park failure returns before the converter runs, with no file moved.
        return step.failure();
    } else {
        parked = *step;
    }
    // The old target stays until the new file replaces it, so a converter that fails loses
    // nothing; the parked file goes back on every way out from here.
    Run run{names, parked};
    // running_ points at a local, so it is cleared right after convert; abandon therefore covers
    // the converter's run and nothing else.
    running_ = &run;
    Status step = convert(db, names);
    running_ = nullptr;
    if (step) {
        step = install(names);
    }
    // Restored after install, whether it worked or not, and after a failed convert too, unless
    // abandon already restored it and cleared run.parked.
    const std::optional<QString> parkedNote = run.parked ? restore(names) : std::nullopt;
    if (!step) {
        std::string error = step.error();
        if (parkedNote) {
            // The note about the parked file follows the failure on a line of its own.
            error.append(1, '\n').append(toStdString(*parkedNote));
        }
        return failure(error);
    }
    // On success, the note about the parked file is returned with the created path for the caller
    // to show.
    return Created{names.target, parkedNote};
}
