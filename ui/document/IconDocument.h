#pragma once

#include "EntryModel.h"
#include "IconDatabase.h"

#include <QObject>
#include <QUndoStack>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class DatabaseCommand;

// The database the window edits, with its undo stack and the one item model of its entries.
// Every change of the entries, the name or the model is made by an undo command
// (DatabaseCommand) in redo() and taken back in undo(): the changes (Edits) are reachable from
// those commands alone, so nothing changes the database around the undo stack, and the stack's
// clean state is the one answer to whether there are unwritten changes. The item model tells the
// views before and after each change; aboutToChange and changed frame each step of a command, so
// the pages can hold their selections while rows come and go, and show an entry after.
class IconDocument : public QObject {
    Q_OBJECT
public:
    explicit IconDocument(QObject* parent);

    const IconDatabase& database() const { return db_; }
    EntryModel& entries() { return *entries_; }
    QUndoStack& undoStack() { return *undoStack_; }
    const QUndoStack& undoStack() const { return *undoStack_; }

    // A database of its own in place of the one edited: a new or opened database starts here,
    // with nothing to undo and nothing unwritten.
    void start(std::string name, TargetModel model, std::vector<IconEntry> entries = {});
    // A number drawn afresh at each start: what was copied under another one came from another
    // database, whose scratch pictures the one started since may have written over.
    quint64 startId() const { return startId_; }

    // Whether entries fit beside the database's: at most IconDatabase::kMaxEntries in all, and
    // (when bytes are counted) a payload of at most one calculator file. Every command that adds
    // entries is checked here before it is made.
    enum class Room { Fits, TooManyEntries, TooManyBytes };
    Room roomFor(const std::vector<IconEntry>& added) const { return roomIn(db_, added); }
    // The same check of any database: the one every adding of entries passes, whatever says
    // no to the user.
    static Room roomIn(const IconDatabase& db, const std::vector<IconEntry>& added);

    // The entries the last step of a change leaves picked, ascending (the entries it brought or
    // moved); empty when it picks none beyond the one it shows.
    const std::vector<int>& pickedAfterChange() const { return picked_; }

    // The changes the commands make, in the item model's terms (numbers from 1).
    class Edits {
    public:
        // Refused, with nothing changed and the views told nothing, when they do not fit.
        bool appendEntries(const std::vector<IconEntry>& entries);
        void removeEntriesFrom(int first);
        void insertEntry(int k, IconEntry entry);
        void removeEntry(int k);
        void replaceEntry(int k, IconEntry entry);
        void modifyEntry(int k, std::string name, std::string comment, std::string iconFile);
        void moveEntry(int from, int to);
        std::vector<int> sortByName();
        void undoSort(const std::vector<int>& order);
        // Many entries at once (EntryModel's).
        void removeEntries(const std::vector<int>& numbers);
        void insertEntries(std::vector<std::pair<int, IconEntry>> placed);
        void permute(const std::vector<int>& source);
        void reorder(const std::vector<int>& source);
        // The entries the step leaves picked (pickedAfterChange).
        void pick(std::vector<int> numbers);
        // The name and the model are no rows: the pages read them again on changed.
        void setName(std::string name);
        void setTargetModel(TargetModel model);

    private:
        friend class IconDocument;
        explicit Edits(IconDocument& document) : document_(document) {}
        IconDocument& document_;
    };

signals:
    void aboutToChange();
    void changed(int entry);

private:
    friend class DatabaseCommand;

    // Frame one step of a change; entry is the one to show after it (1 to the count, or any
    // number when none is left).
    void beginChange() {
        picked_.clear();
        emit aboutToChange();
    }
    void endChange(int entry) { emit changed(entry); }

    IconDatabase db_;
    EntryModel* entries_;
    QUndoStack* undoStack_;
    std::vector<int> picked_;
    quint64 startId_;
    Edits edits_{*this};
};
