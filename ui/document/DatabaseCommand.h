#pragma once

#include "IconDatabase.h"

#include <QUndoCommand>

#include <functional>

// One change of the database on the undo stack. The window makes the change itself and then
// pushes the command, so the first redo, which QUndoStack runs on push, does nothing. After each
// later undo or redo the window is told which entry to show.
class DatabaseCommand : public QUndoCommand {
public:
    using Shown = std::function<void(int entry)>;

    void undo() final;
    void redo() final;

protected:
    DatabaseCommand(const QString& text, IconDatabase& db, Shown shown);

    // Take the change back, or make it again; each returns the entry to show.
    virtual int revert() = 0;
    virtual int apply() = 0;

    IconDatabase& db_;

private:
    Shown shown_;
    bool done_ = true; // the change is made already when the command is pushed
};
