#pragma once

#include "FileSystem.h"
#include "IconCanvas.h"
#include "IconDatabase.h"
#include "IconEntry.h"
#include "Payload.h"

#include <QString>

#include <functional>
#include <vector>

class UserDialogs;

// Icons read with their pixels (a sheet, the programs' starter icons) made ready to be added
// after db's: their entries, refused whole in a box when db has no room for them (past its
// entries, or past what one calculator file holds), and their pictures saved in the scratch
// folder, all or none.
class AddedIcons {
public:
    // The entries to add; empty, after a box, when they do not fit or a picture was not saved.
    // notSaved words the box from the saving's reason.
    static std::vector<IconEntry>
    entriesFor(const std::vector<PayloadRecord>& records, const IconDatabase& db,
               const QString& scratch, FileSystem& files, IconCanvas& canvas, UserDialogs& dialogs,
               const std::function<QString(const QString&)>& notSaved);
    // Whether db has room for added (count icons to the user); when not, says why in a box.
    static bool fits(const IconDatabase& db, const std::vector<IconEntry>& added, std::size_t count,
                     UserDialogs& dialogs);
};
