/*
 * Asks IconDocument whether the added entries fit beside db's and, when they do not, shows the
 * message for the limit reached, with the count the user sees and that limit.
 */
#include "RoomRefusal.h"

#include "CalcFileLayout.h"
#include "IconDocument.h"
#include "Messages.h"
#include "Payload.h"
#include "UserDialogs.h"

bool RoomRefusal::fits(const IconDatabase& db, const std::vector<IconEntry>& added,
                       std::size_t count, UserDialogs& dialogs) {
    switch (IconDocument::roomIn(db, added)) {
    case IconDocument::Room::Fits:
        return true;
    case IconDocument::Room::TooManyEntries:
        // count is the number shown to the user and is not taken from added.size().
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
    // Reached only for a Room value outside the cases above, which is refused.
    return false;
}
