#pragma once

#include "DatabaseCommand.h"

// An entry dragged to another place in the order; the entries between it and its new place move
// one place towards its old one.
class MoveEntryCommand : public DatabaseCommand {
public:
    // db holds the entry that was entry from as entry to already.
    MoveEntryCommand(const QString& text, IconDatabase& db, Shown shown, int from, int to);

protected:
    int revert() override;
    int apply() override;

private:
    int from_;
    int to_;
};
