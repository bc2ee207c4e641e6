/*
 * Changes entry k's name, comment and picture. The whole entry as it was is captured at
 * construction, so undo restores it with replaceEntry rather than with a second modify.
 */
#include "ModifyEntryCommand.h"

ModifyEntryCommand::ModifyEntryCommand(const QString& text, IconDocument& document, int k,
                                       std::string name, std::string comment, std::string iconFile)
    : DatabaseCommand(text, document), k_(k), before_(document.database().entry(k)),
      name_(std::move(name)), comment_(std::move(comment)), iconFile_(std::move(iconFile)) {}

int ModifyEntryCommand::apply() {
    edit().modifyEntry(k_, name_, comment_, iconFile_);
    return k_;
}

int ModifyEntryCommand::revert() {
    edit().replaceEntry(k_, before_);
    return k_;
}
