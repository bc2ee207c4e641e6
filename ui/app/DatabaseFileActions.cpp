/*
 * Carries out creating the calculator file and reading one for Open or Merge, asking the user
 * through UserDialogs and turning each failure into a box. The three create entry points settle a
 * target path and pass it to create. create refuses an empty or invalid database, encodes it with
 * the canvas, writes the payload, asks about replacing a file when told to, and has the
 * DatabaseCreator convert and install it. Kept files then run onCreated_, join the remembered
 * databases and lead to the Done box, whose offers depend on openedFrom_. Reading returns a
 * ReadOutcome and leaves the database unchanged.
 */
#include "DatabaseFileActions.h"

#include "IconDocument.h"
#include "IconFileReader.h"
#include "Messages.h"
#include "QtStrings.h"
#include "ScratchFiles.h"
#include "TargetModel.h"
#include "UserSettings.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr char kLineFeed = '\n';

} // namespace

// creator_ is declared after folder_ and scratch_, so both are copied before folder and scratch
// are moved into it. With an empty scratch, scratch_ is folder while creator_ still gets the empty
// string.
DatabaseFileActions::DatabaseFileActions(const IconDatabase& db, UserDialogs& dialogs,
                                         FileSystem& files, ConverterRunner& runner, QString folder,
                                         QString converter, QString scratch)
    : db_(db), dialogs_(dialogs), files_(files), folder_(folder),
      scratch_(scratch.isEmpty() ? folder : scratch),
      creator_(std::move(folder), std::move(converter), files, runner, std::move(scratch)) {}

// Shows the failure in a critical box and gives Failed, so callers can return it directly.
DatabaseFileActions::CreateOutcome DatabaseFileActions::fail(const std::string& firstLines) {
    dialogs_.message(Messages::unableToCreate(toQString(firstLines)), UserDialogs::Icon::Critical);
    return CreateOutcome::Failed;
}

DatabaseFileActions::CreateOutcome DatabaseFileActions::createDatabaseFile(IconCanvas& canvas,
                                                                           AfterCreating after) {
    // Uses the creator's own target in the working folder, asking before a file there is replaced.
    return create(canvas, after, creator_.targetPath(db_), true);
}

DatabaseFileActions::CreateOutcome DatabaseFileActions::createDatabaseFileAs(IconCanvas& canvas) {
    UserDialogs::FileChoice choice;
    const QString extension = toQString(traitsOf(db_.targetModel).extension);
    choice.filter = Messages::calculatorFileFilter(extension);
    choice.folderKey = QStringLiteral("created");
    // The dialog opens on the file "Create!" would write.
    QString path = dialogs_.saveFile(choice, creator_.targetPath(db_), Messages::createAs());
    if (path.isEmpty()) {
        return CreateOutcome::Declined;
    }
    // The calculator tells its files by their extension: another one would not be sent.
    const QFileInfo chosen(path);
    // mid(1) drops the dot. With ".89y", "icons.89Y" is kept, while "icons.txt" becomes
    // "icons.txt.89y" and "icons" becomes "icons.89y".
    if (chosen.suffix().compare(extension.mid(1), Qt::CaseInsensitive) != 0) {
        path += extension;
    }
    // A name that had the wrong extension is a new file, which the dialog did not ask about.
    return create(canvas, AfterCreating::OfferSending, path, path != chosen.filePath());
}

QString DatabaseFileActions::createForSending(IconCanvas& canvas) {
    // Named as "Create!" would name it, so the Send dialog and the calculator's answer name the
    // database, in a folder of the scratch folder's own.
    const QString folder = QDir(scratch_).filePath(QLatin1String(ScratchFiles::kSending));
    // A folder that cannot be made gives a failure box and an empty path.
    if (!QDir().mkpath(folder)) {
        fail("Cannot make the folder " + toStdString(QDir::toNativeSeparators(folder)));
        return {};
    }
    const QString target = QDir(folder).filePath(QFileInfo(creator_.targetPath(db_)).fileName());
    // A file left by an earlier Send is the scratch folder's own, replaced without a question.
    files_.remove(target);
    // No overwrite question is asked, and none of the steps for kept files run. Any outcome but
    // Created gives an empty path.
    return create(canvas, AfterCreating::Nothing, target, false, Purpose::Sending) ==
                   CreateOutcome::Created
               ? target
               : QString();
}

DatabaseFileActions::CreateOutcome DatabaseFileActions::create(IconCanvas& canvas,
                                                               AfterCreating after,
                                                               const QString& target,
                                                               bool askOverwrite, Purpose purpose) {
    // Nothing is validated or written for an empty database; an information box says so.
    if (db_.entryCount() == 0) {
        dialogs_.message(Messages::emptyDatabase(), UserDialogs::Icon::Information);
        return CreateOutcome::Refused;
    }
    // A validation failure shows its box through fail but is reported as Refused, not Failed.
    if (const Status valid = creator_.validate(db_); !valid) {
        fail(valid.error());
        return CreateOutcome::Refused;
    }
    const Result<std::vector<std::uint8_t>> payloadBytes = creator_.encode(db_, canvas);
    if (!payloadBytes) {
        return fail(payloadBytes.error());
    }
    // The payload is written before the overwrite question, so the question comes only once
    // encoding and writing have worked.
    if (const Status written = creator_.writePayload(*payloadBytes); !written) {
        return fail(written.error());
    }
    if (askOverwrite && QFileInfo::exists(target) &&
        !dialogs_.askYesNo(
            Messages::overwrite(QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath())),
            UserDialogs::Icon::Question)) {
        return CreateOutcome::Declined;
    }
    const Result<DatabaseCreator::Created> created = creator_.convertAndInstall(db_, target);
    if (!created) {
        return fail(created.error());
    }
    // A file for sending stops here: onCreated_ is not run, nothing is remembered and no box
    // follows.
    if (purpose == Purpose::Sending) {
        return CreateOutcome::Created;
    }
    if (onCreated_) {
        onCreated_();
    }
    usersettings::rememberDatabase(created->target);
    // With a note, the box is critical and joins where the file was made to the note; the Done
    // offer is skipped.
    if (created->parkedFileNote) {
        dialogs_.message(Messages::createdIn(created->target) + kLineFeed +
                             *created->parkedFileNote,
                         UserDialogs::Icon::Critical);
        return CreateOutcome::Created;
    }
    if (after == AfterCreating::Nothing) {
        return CreateOutcome::Created;
    }
    offerAfterDone(created->target);
    return CreateOutcome::Created;
}

void DatabaseFileActions::offerAfterDone(const QString& target) {
    // The order matters, because the answer is the button's index: 0 sends, 1 shows the folder, 2
    // writes over the opened file.
    QStringList buttons{Messages::sendToCalculator(), Messages::showInFolder()};
    const QFileInfo opened(openedFrom_);
    const QString extension = toQString(traitsOf(db_.targetModel).extension);
    // Only for a file from another folder ("Create!" writes over one in the working folder by
    // itself), and only over a file of the same model: the other calculator would not read it.
    const bool offerWriteBack = !openedFrom_.isEmpty() &&
                                QDir(opened.absolutePath()) != QDir(folder_) &&
                                opened.absoluteFilePath() != QFileInfo(target).absoluteFilePath() &&
                                opened.fileName().endsWith(extension, Qt::CaseInsensitive);
    // The offer also needs the opened file not to be the target itself. A file opened from another
    // folder with the model's extension is offered; one opened from the working folder is not.
    if (offerWriteBack) {
        buttons << Messages::writeOverOpened(opened.fileName());
    }
    const QString text =
        Messages::done(QDir::toNativeSeparators(target)) +
        (offerWriteBack
             ? kLineFeed + Messages::openedFrom(QDir::toNativeSeparators(opened.absoluteFilePath()))
             : QString());
    switch (dialogs_.messageChoosing(text, UserDialogs::Icon::Information, buttons)) {
    case 0:
        dialogs_.sendToCalculator(target);
        break;
    case 1:
        dialogs_.showFolder(QFileInfo(target).absolutePath());
        break;
    case 2:
        // On success the opened file is remembered as well, since it now holds a copy of the new
        // file.
        if (const Status copied = creator_.copyFile(target, opened.absoluteFilePath()); !copied) {
            dialogs_.message(
                Messages::notWrittenOver(QDir::toNativeSeparators(opened.absoluteFilePath())) +
                    kLineFeed + toQString(copied.error()),
                UserDialogs::Icon::Critical);
        } else {
            usersettings::rememberDatabase(opened.absoluteFilePath());
        }
        break;
    default:
        break;
    }
}

DatabaseFileActions::ReadOutcome DatabaseFileActions::readDatabaseFile(IconCanvas& canvas,
                                                                       Reading reading) {
    UserDialogs::FileChoice choice;
    // The filter's first entry is preselected, and the dialog's folder is kept under the key
    // "databases".
    choice.filter = QCoreApplication::translate("DatabaseFileActions", kDatabaseFilter);
    choice.preselected = 1;
    choice.folderKey = QStringLiteral("databases");
    const QString path = dialogs_.chooseFile(choice);
    // An empty path is a cancel: the default outcome, whose Kind is Cancelled.
    if (path.isEmpty()) {
        return {};
    }
    return readDatabaseFile(path, canvas, reading);
}

DatabaseFileActions::ReadOutcome
DatabaseFileActions::readDatabaseFile(const QString& path, IconCanvas& canvas, Reading reading) {
    // Rejected from the start, so each early return below reports a rejection without setting it.
    ReadOutcome outcome;
    outcome.kind = ReadOutcome::Kind::Rejected;
    outcome.path = path;
    const bool opening = reading == Reading::Open;
    // The name is taken before the file is tested, so a file that proves no database names it.
    if (opening || db_.dbName.empty()) {
        // A merge into a named database leaves name empty, so the database keeps its name.
        outcome.name = IconFileReader::databaseNameFromPath(path);
    }
    // Shows the path and the reason, then returns outcome as it stands at that moment, name
    // included.
    auto reject = [&](const QString& reason, UserDialogs::Icon icon) {
        dialogs_.message(path + kLineFeed + reason, icon);
        return outcome;
    };
    const Result<IconFile> file = IconFileReader::read(path);
    if (!file) {
        // A remembered database that is gone leaves the list.
        if (!QFileInfo::exists(path) && usersettings::forgetDatabase(path)) {
            return reject(Messages::droppedFromRecent(toQString(file.error())),
                          UserDialogs::Icon::None);
        }
        return reject(toQString(file.error()), UserDialogs::Icon::None);
    }
    // Opened, the icons take the numbers from 1; merged, those after the database's.
    const int first = opening ? 1 : db_.entryCount() + 1;
    std::set<std::string> inUse = ScratchFiles::namesInUse(db_, scratch_);
    std::vector<IconEntry> entries = IconFileReader::entriesFor(file->records, first, inUse);
    // Past one calculator file's bytes a merge is said after it, not refused.
    const IconDatabase empty;
    // Open is measured against an empty database, since its entries replace the others; Merge is
    // measured against the current ones.
    if (IconDocument::roomIn(opening ? empty : db_, entries) ==
        IconDocument::Room::TooManyEntries) {
        return reject(Messages::tooManyIcons(file->records.size(), IconDatabase::kMaxEntries),
                      UserDialogs::Icon::None);
    }
    // The pictures first: icons whose pictures could not be saved are not added at all.
    if (const Status saved =
            ScratchFiles::savePictures(files_, scratch_, entries, file->records, canvas);
        !saved) {
        // The outcome is still Rejected and carries no entries, so nothing is appended.
        dialogs_.message(Messages::noIconAdded(toQString(saved.error()), path),
                         UserDialogs::Icon::Critical);
        return outcome;
    }
    // The model is told by the path's ending, compared case-sensitively. On Merge it is set only
    // when a TI-89 file goes into a database of the other model.
    const bool ti89 = path.endsWith(QLatin1String(kepttexts::kTi89PathEnding));
    if (opening) {
        outcome.model = ti89 ? TargetModel::Ti89 : TargetModel::Ti92PlusV200;
    } else if (ti89 && db_.targetModel != TargetModel::Ti89) {
        outcome.model = TargetModel::Ti89;
    }
    // The file is remembered only once the entries and their pictures are ready.
    usersettings::rememberDatabase(path);
    outcome.kind = ReadOutcome::Kind::Read;
    outcome.entries = std::move(entries);
    return outcome;
}
