#pragma once

#include "DatabaseCommand.h"

#include <vector>

// Several entries dragged together in the explorer: they close up, in their order, before the
// entry that was entry before (the count + 1 for after the last), and stay picked. Undone, each
// goes back to its place.
class MoveEntriesCommand : public DatabaseCommand {
public:
    // numbers: ascending, each an entry; before: 1 to the count + 1.
    MoveEntriesCommand(const QString& text, IconDocument& document, std::vector<int> numbers,
                       int before);

    // Whether the move changes the order at all.
    bool movesAnything() const;

protected:
    int apply() override;
    int revert() override;

private:
    std::vector<int> numbers_;
    std::vector<int> source_; // the new order: the entry at place source_[i] goes to place i
    std::vector<int> back_;   // and back
    std::vector<int> after_;  // the numbers the entries moved have after the move
};
