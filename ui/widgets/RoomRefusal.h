#pragma once

#include "IconDatabase.h"
#include "IconEntry.h"

#include <cstddef>
#include <vector>

class UserDialogs;

// The one box that refuses icons whole when the database has no room for them: past its
// entries, or past what one calculator file holds.
class RoomRefusal {
public:
    // Whether db has room for added (count icons to the user); when not, says why in a box.
    static bool fits(const IconDatabase& db, const std::vector<IconEntry>& added, std::size_t count,
                     UserDialogs& dialogs);
};
