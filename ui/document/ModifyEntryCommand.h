#pragma once

#include "DatabaseCommand.h"

// Entry k changed in the editor.
class ModifyEntryCommand : public DatabaseCommand {
public:
    // db holds the changed entry already; before is the entry as it was.
    ModifyEntryCommand(const QString& text, IconDatabase& db, Shown shown, int k, IconEntry before);

protected:
    int revert() override;
    int apply() override;

private:
    int k_;
    IconEntry before_, after_;
};
