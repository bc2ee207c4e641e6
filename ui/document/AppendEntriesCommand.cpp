#include "AppendEntriesCommand.h"

AppendEntriesCommand::AppendEntriesCommand(const QString& text, IconDatabase& db, Shown shown,
                                           int countBefore, std::string nameBefore,
                                           TargetModel modelBefore)
    : DatabaseCommand(text, db, std::move(shown)), countBefore_(countBefore),
      appended_(db.entries().begin() + countBefore, db.entries().end()),
      nameBefore_(std::move(nameBefore)), nameAfter_(db.dbName), modelBefore_(modelBefore),
      modelAfter_(db.targetModel) {}

int AppendEntriesCommand::revert() {
    while (db_.entryCount() > countBefore_) {
        db_.deleteEntry(db_.entryCount());
    }
    db_.dbName = nameBefore_;
    db_.targetModel = modelBefore_;
    return countBefore_;
}

int AppendEntriesCommand::apply() {
    (void)db_.appendEntries(appended_); // what was taken back fits again
    db_.dbName = nameAfter_;
    db_.targetModel = modelAfter_;
    return countBefore_ + 1;
}
