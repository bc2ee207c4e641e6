#pragma once

#include "DatabaseCommand.h"

#include <vector>

// The entries sorted by name; the old order is kept as numbers, not as a copy of every entry.
class SortEntriesCommand : public DatabaseCommand {
public:
    // order is what IconDatabase::sortByName returned.
    SortEntriesCommand(const QString& text, IconDatabase& db, Shown shown, std::vector<int> order);

protected:
    int revert() override;
    int apply() override;

private:
    std::vector<int> order_;
};
