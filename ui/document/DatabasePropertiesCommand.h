#pragma once

#include "DatabaseCommand.h"

#include <string>

// The database's name and calculator model, as the setup page's "Next" changes them once the
// database has its start.
class DatabasePropertiesCommand : public DatabaseCommand {
public:
    DatabasePropertiesCommand(const QString& text, IconDocument& document, std::string name,
                              TargetModel model);

protected:
    int apply() override;
    int revert() override;

private:
    std::string nameBefore_, nameAfter_;
    TargetModel modelBefore_, modelAfter_;
};
