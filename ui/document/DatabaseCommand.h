#pragma once

#include "IconDocument.h"

#include <QUndoCommand>

// One change of a document on its undo stack. redo() makes the change through the document, the
// first time as QUndoStack::push runs it and again after an undo; undo() takes it back. Either
// way the document frames the step, so the views learn of it the same way each time.
class DatabaseCommand : public QUndoCommand {
public:
    void undo() final;
    void redo() final;

protected:
    DatabaseCommand(const QString& text, IconDocument& document);

    // Make the change, or take it back; each returns the entry to show after it.
    virtual int apply() = 0;
    virtual int revert() = 0;

    // The changes of the document, which only its commands make.
    IconDocument::Edits& edit() { return document_.edits_; }
    const IconDatabase& db() const { return document_.database(); }

private:
    IconDocument& document_;
};
