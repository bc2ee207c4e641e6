#pragma once

#include "DatabaseCommand.h"

// An entry dragged to another place in the order; the entries between it and its new place move
// one place towards its old one.
class MoveEntryCommand : public DatabaseCommand {
public:
    // The entry that is entry from goes to the place of entry to (from != to).
    MoveEntryCommand(const QString& text, IconDocument& document, int from, int to);

protected:
    int apply() override;
    int revert() override;

private:
    int from_;
    int to_;
};
