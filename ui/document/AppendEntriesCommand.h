#pragma once

#include "DatabaseCommand.h"

#include <optional>
#include <string>
#include <vector>

// Entries appended by Add, a drop, Open, Merge or Receive. Opening or merging may also name the
// database and set its model (a TI-89 file makes it a TI-89 database); undo takes those back
// with the entries.
class AppendEntriesCommand : public DatabaseCommand {
public:
    // entries fit in the database as it is when the command is pushed.
    AppendEntriesCommand(const QString& text, IconDocument& document,
                         std::vector<IconEntry> entries, std::optional<std::string> name = {},
                         std::optional<TargetModel> model = {});

protected:
    int apply() override;
    int revert() override;

private:
    int first_;
    std::vector<IconEntry> entries_;
    std::string nameBefore_, nameAfter_;
    TargetModel modelBefore_, modelAfter_;
};
