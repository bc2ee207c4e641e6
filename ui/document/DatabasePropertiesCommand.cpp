/*
 * Sets the database's name and target model to the given values on apply, and back to the ones
 * read when the command was built on revert, showing entry 1 both times.
 */
#include "DatabasePropertiesCommand.h"

DatabasePropertiesCommand::DatabasePropertiesCommand(const QString& text, IconDocument& document,
                                                     std::string name, TargetModel model)
    : DatabaseCommand(text, document), nameBefore_(document.database().dbName),
      nameAfter_(std::move(name)), modelBefore_(document.database().targetModel),
      modelAfter_(model) {}

int DatabasePropertiesCommand::apply() {
    edit().setName(nameAfter_);
    edit().setTargetModel(modelAfter_);
    return 1;
}

int DatabasePropertiesCommand::revert() {
    edit().setName(nameBefore_);
    edit().setTargetModel(modelBefore_);
    return 1;
}
