#pragma once

#include "EntryModel.h"
#include "IconDatabase.h"

#include <QObject>
#include <QUndoStack>

#include <string>
#include <vector>

// The database the window edits, with its undo stack and the one item model of its entries.
// Every change of the entries, the name or the model is made here: the undo commands
// (DatabaseCommand) make them in redo() and take them back in undo(), and the item model
// tells the views before and after each. aboutToChange and changed frame each step of a command,
// so the pages can hold their selections while rows come and go, and show an entry after.
class IconDocument : public QObject {
    Q_OBJECT
public:
    explicit IconDocument(QObject* parent);

    const IconDatabase& database() const { return db_; }
    EntryModel& entries() { return *entries_; }
    QUndoStack& undoStack() { return *undoStack_; }
    const QUndoStack& undoStack() const { return *undoStack_; }

    // The changes the commands make, in the item model's terms (numbers from 1).
    void appendEntries(const std::vector<IconEntry>& entries) { entries_->appendEntries(entries); }
    void removeEntriesFrom(int first) { entries_->removeEntriesFrom(first); }
    void insertEntry(int k, IconEntry entry) { entries_->insertEntry(k, std::move(entry)); }
    void removeEntry(int k) { entries_->removeEntry(k); }
    void replaceEntry(int k, IconEntry entry) { entries_->replaceEntry(k, std::move(entry)); }
    void modifyEntry(int k, std::string name, std::string comment, std::string iconFile) {
        entries_->modifyEntry(k, std::move(name), std::move(comment), std::move(iconFile));
    }
    void moveEntry(int from, int to) { entries_->moveEntry(from, to); }
    std::vector<int> sortByName() { return entries_->sortByName(); }
    void undoSort(const std::vector<int>& order) { entries_->undoSort(order); }
    // The name and the model are no rows: the pages read them again on changed.
    void setName(std::string name) { db_.dbName = std::move(name); }
    void setTargetModel(TargetModel model) { db_.targetModel = model; }
    // Back to the start-up state, with nothing to undo.
    void reset();

    // Frame one step of a change; entry is the one to show after it (1 to the count, or any
    // number when none is left).
    void beginChange() { emit aboutToChange(); }
    void endChange(int entry) { emit changed(entry); }

signals:
    void aboutToChange();
    void changed(int entry);

private:
    IconDatabase db_;
    EntryModel* entries_;
    QUndoStack* undoStack_;
};
