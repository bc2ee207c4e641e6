/*
 * Prepares icons read with their pixels for adding after a database's entries. entriesFor numbers
 * the new entries after the database's and avoids the names already in use in the database and
 * scratch folder. It then checks the room through fits and saves the pictures, returning entries
 * only when all of that succeeds. fits turns each refusal into a critical message box.
 */
#include "AddedIcons.h"

#include "CalcFileLayout.h"
#include "IconDocument.h"
#include "IconFileReader.h"
#include "Messages.h"
#include "QtStrings.h"
#include "ScratchFiles.h"
#include "UserDialogs.h"

#include <set>
#include <string>

std::vector<IconEntry>
AddedIcons::entriesFor(const std::vector<PayloadRecord>& records, const IconDatabase& db,
                       const QString& scratch, FileSystem& files, IconCanvas& canvas,
                       UserDialogs& dialogs,
                       const std::function<QString(const QString&)>& notSaved) {
    std::set<std::string> inUse = ScratchFiles::namesInUse(db, scratch);
    const std::vector<IconEntry> entries =
        IconFileReader::entriesFor(records, db.entryCount() + 1, inUse);
    // Room is checked before anything is written, so a refusal leaves the scratch folder
    // untouched.
    if (!fits(db, entries, records.size(), dialogs)) {
        return {};
    }
    // The pictures first: an entry never points at a picture that is not there.
    if (const Status saved = ScratchFiles::savePictures(files, scratch, entries, records, canvas);
        !saved) {
        dialogs.message(notSaved(toQString(saved.error())), UserDialogs::Icon::Critical);
        return {};
    }
    return entries;
}

bool AddedIcons::fits(const IconDatabase& db, const std::vector<IconEntry>& added,
                      std::size_t count, UserDialogs& dialogs) {
    switch (IconDocument::roomIn(db, added)) {
    case IconDocument::Room::Fits:
        return true;
    case IconDocument::Room::TooManyEntries:
        dialogs.message(Messages::programsDoNotFit(count, IconDatabase::kMaxEntries),
                        UserDialogs::Icon::Critical);
        return false;
    case IconDocument::Room::TooManyBytes: {
        // Both sizes count the payload's header once.
        const std::size_t bytes =
            payloadSize(db.entries()) + payloadSize(added) - payloadSize(std::vector<IconEntry>{});
        dialogs.message(Messages::programsTooLarge(count, bytes, calcfile::kMaxPayloadSize),
                        UserDialogs::Icon::Critical);
        return false;
    }
    }
    // Reached only for a Room value the switch does not list, which is refused.
    return false;
}
