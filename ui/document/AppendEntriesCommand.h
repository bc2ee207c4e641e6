#pragma once

#include "DatabaseCommand.h"

#include <optional>
#include <vector>

// Entries appended by Add, a drop, Merge, Receive or the programs' icons. Merging a TI-89 file
// also makes the database a TI-89 one; undo takes that back with the entries. The name is not
// this command's: a rename is a change of its own.
class AppendEntriesCommand : public DatabaseCommand {
public:
    // entries fit in the database as it is when the command is pushed (IconDocument::roomFor);
    // should they not, the command changes nothing and leaves the stack.
    AppendEntriesCommand(const QString& text, IconDocument& document,
                         std::vector<IconEntry> entries, std::optional<TargetModel> model = {});

protected:
    int apply() override;
    int revert() override;

private:
    int first_;
    std::vector<IconEntry> entries_;
    TargetModel modelBefore_, modelAfter_;
    bool appended_ = false;
};
