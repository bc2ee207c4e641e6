/*
 * Holds the database, its entry model, its undo stack and the picked list that each change step
 * resets. start replaces everything outside the undo stack. The Edits forward entry changes to the
 * entry model and write the name and model straight into the database. roomIn answers whether
 * added entries fit, by count and by payload bytes.
 */
#include "IconDocument.h"

#include "CalcFileLayout.h"
#include "Payload.h"

#include <QRandomGenerator>
#include <QUndoStack>

IconDocument::IconDocument(QObject* parent)
    : QObject(parent), entries_(new EntryModel(db_, this)), undoStack_(new QUndoStack(this)),
      startId_(QRandomGenerator::global()->generate64()) {}

void IconDocument::start(std::string name, TargetModel model, std::vector<IconEntry> entries) {
    // The stack is cleared first, so the replaced database leaves nothing to undo, and a new
    // startId marks the new database.
    undoStack_->clear();
    startId_ = QRandomGenerator::global()->generate64();
    beginChange();
    entries_->replaceAll(std::move(entries));
    db_.dbName = std::move(name);
    db_.targetModel = model;
    // Entry 1 is shown even when the entries are empty.
    endChange(1);
}

IconDocument::Room IconDocument::roomIn(const IconDatabase& db,
                                        const std::vector<IconEntry>& added) {
    // Compared as free places: with 10 left, 11 added entries are too many; the count is checked
    // before the bytes.
    if (added.size() > static_cast<std::size_t>(IconDatabase::kMaxEntries - db.entryCount())) {
        return Room::TooManyEntries;
    }
    // Both sizes count the payload's header once.
    const std::size_t bytes = payloadSize(db.entries()) + payloadSize(added) - payloadSize({});
    // A payload exactly at kMaxPayloadSize still fits.
    return bytes > calcfile::kMaxPayloadSize ? Room::TooManyBytes : Room::Fits;
}

bool IconDocument::Edits::appendEntries(const std::vector<IconEntry>& entries) {
    // Only TooManyEntries refuses here; a TooManyBytes answer still appends.
    if (document_.roomFor(entries) == Room::TooManyEntries) {
        return false;
    }
    document_.entries_->appendEntries(entries);
    return true;
}

// Each entry edit here goes through the entry model, which notifies the views around its database
// call.
void IconDocument::Edits::removeEntriesFrom(int first) {
    document_.entries_->removeEntriesFrom(first);
}

void IconDocument::Edits::insertEntry(int k, IconEntry entry) {
    document_.entries_->insertEntry(k, std::move(entry));
}

void IconDocument::Edits::removeEntry(int k) {
    document_.entries_->removeEntry(k);
}

void IconDocument::Edits::replaceEntry(int k, IconEntry entry) {
    document_.entries_->replaceEntry(k, std::move(entry));
}

void IconDocument::Edits::modifyEntry(int k, std::string name, std::string comment,
                                      std::string iconFile) {
    document_.entries_->modifyEntry(k, std::move(name), std::move(comment), std::move(iconFile));
}

void IconDocument::Edits::moveEntry(int from, int to) {
    document_.entries_->moveEntry(from, to);
}

std::vector<int> IconDocument::Edits::sortByName() {
    return document_.entries_->sortByName();
}

void IconDocument::Edits::undoSort(const std::vector<int>& order) {
    document_.entries_->undoSort(order);
}

void IconDocument::Edits::removeEntries(const std::vector<int>& numbers) {
    document_.entries_->removeEntries(numbers);
}

void IconDocument::Edits::insertEntries(std::vector<std::pair<int, IconEntry>> placed) {
    document_.entries_->insertEntries(std::move(placed));
}

void IconDocument::Edits::permute(const std::vector<int>& source) {
    document_.entries_->permute(source);
}

void IconDocument::Edits::reorder(const std::vector<int>& source) {
    document_.entries_->reorder(source);
}

void IconDocument::Edits::pick(std::vector<int> numbers) {
    // beginChange clears picked_, so a pick lasts only for the step that makes it.
    document_.picked_ = std::move(numbers);
}

void IconDocument::Edits::setName(std::string name) {
    // Written straight into the database: no row changes, so the item model is not involved.
    document_.db_.dbName = std::move(name);
}

void IconDocument::Edits::setTargetModel(TargetModel model) {
    document_.db_.targetModel = model;
}
