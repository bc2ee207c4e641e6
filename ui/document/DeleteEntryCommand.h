#pragma once

#include "DatabaseCommand.h"

// Entry k deleted in the explorer. Done, it shows entry 1; undone, the entry that came back.
class DeleteEntryCommand : public DatabaseCommand {
public:
    DeleteEntryCommand(const QString& text, IconDocument& document, int k);

protected:
    int apply() override;
    int revert() override;

private:
    int k_;
    IconEntry gone_;
};
