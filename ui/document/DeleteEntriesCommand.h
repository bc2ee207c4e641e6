#pragma once

#include "DatabaseCommand.h"

#include <utility>
#include <vector>

// Several entries deleted (or cut) in the explorer at once, as one change. Done, it shows entry
// 1, as deleting one does; undone, the entries come back to their places, picked.
class DeleteEntriesCommand : public DatabaseCommand {
public:
    // numbers: ascending, each an entry.
    DeleteEntriesCommand(const QString& text, IconDocument& document, std::vector<int> numbers);

protected:
    int apply() override;
    int revert() override;

private:
    std::vector<int> numbers_;
    std::vector<std::pair<int, IconEntry>> gone_;
};
