/*
 * An undoable append of entries to the document's database that may also switch its target model;
 * apply and revert both return first_.
 */
#include "AppendEntriesCommand.h"

AppendEntriesCommand::AppendEntriesCommand(const QString& text, IconDocument& document,
                                           std::vector<IconEntry> entries,
                                           std::optional<TargetModel> model)
    : DatabaseCommand(text, document), first_(document.database().entryCount() + 1),
      entries_(std::move(entries)), modelBefore_(document.database().targetModel),
      modelAfter_(model.value_or(modelBefore_)) {}

int AppendEntriesCommand::apply() {
    appended_ = edit().appendEntries(entries_);
    if (!appended_) {
        setObsolete(true); // the stack drops it: there is nothing to undo
        return first_;
    }
    edit().setTargetModel(modelAfter_);
    return first_;
}

int AppendEntriesCommand::revert() {
    if (appended_) {
        edit().removeEntriesFrom(first_);
        edit().setTargetModel(modelBefore_);
    }
    return first_;
}
