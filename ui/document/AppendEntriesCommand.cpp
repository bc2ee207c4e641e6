#include "AppendEntriesCommand.h"

AppendEntriesCommand::AppendEntriesCommand(const QString& text, IconDocument& document,
                                           std::vector<IconEntry> entries,
                                           std::optional<std::string> name,
                                           std::optional<TargetModel> model)
    : DatabaseCommand(text, document), first_(document.database().entryCount() + 1),
      entries_(std::move(entries)), nameBefore_(document.database().dbName),
      nameAfter_(name.value_or(nameBefore_)), modelBefore_(document.database().targetModel),
      modelAfter_(model.value_or(modelBefore_)) {}

int AppendEntriesCommand::apply() {
    document_.appendEntries(entries_);
    document_.setName(nameAfter_);
    document_.setTargetModel(modelAfter_);
    return first_;
}

int AppendEntriesCommand::revert() {
    document_.removeEntriesFrom(first_);
    document_.setName(nameBefore_);
    document_.setTargetModel(modelBefore_);
    return first_;
}
