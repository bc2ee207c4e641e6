#pragma once

#include "DatabaseCommand.h"

#include <string>

// Entry k given a new name, comment and picture in the editor.
class ModifyEntryCommand : public DatabaseCommand {
public:
    ModifyEntryCommand(const QString& text, IconDocument& document, int k, std::string name,
                       std::string comment, std::string iconFile);

protected:
    int apply() override;
    int revert() override;

private:
    int k_;
    IconEntry before_;
    std::string name_, comment_, iconFile_;
};
