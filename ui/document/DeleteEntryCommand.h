#pragma once

#include "DatabaseCommand.h"

// Entry k deleted in the explorer.
class DeleteEntryCommand : public DatabaseCommand {
public:
    // db no longer holds gone, which was entry k.
    DeleteEntryCommand(const QString& text, IconDatabase& db, Shown shown, int k, IconEntry gone);

protected:
    int revert() override;
    int apply() override;

private:
    int k_;
    IconEntry gone_;
};
