#pragma once

#include "DatabaseCommand.h"

#include <vector>

// Entries pasted or duplicated in the explorer: put in from entry k on, as one change, and
// picked. Undone, the entry before them is shown.
class InsertEntriesCommand : public DatabaseCommand {
public:
    // k from 1 to the count + 1; entries fit (IconDocument::roomFor). Should they not when the
    // command is pushed, it changes nothing and leaves the stack.
    InsertEntriesCommand(const QString& text, IconDocument& document, int k,
                         std::vector<IconEntry> entries);

protected:
    int apply() override;
    int revert() override;

private:
    std::vector<int> numbers() const;

    int k_;
    std::vector<IconEntry> entries_;
    bool inserted_ = false;
};
