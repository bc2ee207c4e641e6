#pragma once

#include "DatabaseCommand.h"

#include <string>
#include <vector>

// Entries appended by Add, a drop or Merge; Merge may also have named the database and set its
// model, which undo takes back too.
class AppendEntriesCommand : public DatabaseCommand {
public:
    // db holds the entries appended after the first countBefore already.
    AppendEntriesCommand(const QString& text, IconDatabase& db, Shown shown, int countBefore,
                         std::string nameBefore, TargetModel modelBefore);

protected:
    int revert() override;
    int apply() override;

private:
    int countBefore_;
    std::vector<IconEntry> appended_;
    std::string nameBefore_, nameAfter_;
    TargetModel modelBefore_, modelAfter_;
};
