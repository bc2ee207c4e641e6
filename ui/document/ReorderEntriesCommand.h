#pragma once

#include "DatabaseCommand.h"

#include <vector>

// The entries sorted by comment, or by name or comment in reverse (Z to A): stable sorts whose
// ties keep their order, comparing byte by byte as Sort by name does. Sort by name itself is
// SortEntriesCommand's. The old order is kept as numbers.
class ReorderEntriesCommand : public DatabaseCommand {
public:
    enum class Key { Name, Comment };
    ReorderEntriesCommand(const QString& text, IconDocument& document, Key key, bool reverse);

protected:
    int apply() override;
    int revert() override;

private:
    std::vector<int> source_; // the entry at place source_[i] goes to place i
};
