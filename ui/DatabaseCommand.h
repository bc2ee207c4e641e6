#pragma once

#include <QUndoCommand>

#include <functional>

// One change of the database on the undo stack. The window makes the change itself and then
// records it, so the first redo, which QUndoStack runs on push, does nothing.
class DatabaseCommand : public QUndoCommand {
public:
    DatabaseCommand(const QString& text, std::function<void()> undo, std::function<void()> redo);

    void undo() override;
    void redo() override;

private:
    std::function<void()> undo_;
    std::function<void()> redo_;
    bool done_ = true; // the change is made already when the command is pushed
};
