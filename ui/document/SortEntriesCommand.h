#pragma once

#include "DatabaseCommand.h"

#include <vector>

// The entries sorted by name; the old order is kept as numbers, not as a copy of every entry.
class SortEntriesCommand : public DatabaseCommand {
public:
    SortEntriesCommand(const QString& text, IconDocument& document);

protected:
    int apply() override;
    int revert() override;

private:
    std::vector<int> order_; // what the last sort returned
};
