/*
 * Builds three actions that hand work to IconSheets: export every entry, export the explorer's
 * picked entries, and add icons from a sheet. All database, dialog and file access goes through
 * the Window bundle, which is read each time an action is triggered. The constructor disables
 * Export and Add until showDatabasePage(true); exportPicked is never disabled here.
 */
#include "IconSheetActions.h"

#include "AppendEntriesCommand.h"
#include "IconDocument.h"
#include "IconSheets.h"

#include <QAction>

#include <numeric>

IconSheetActions::IconSheetActions(Window window, QObject* parent)
    : QObject(parent), window_(std::move(window)) {
    exportAll_ = new QAction(tr("&Export sheet…"), this);
    exportAll_->setObjectName(QStringLiteral("exportSheetAction"));
    connect(exportAll_, &QAction::triggered, this, [this] {
        // Entries are numbered from 1, so a count of 3 becomes {1, 2, 3}; an empty database gives
        // an empty list.
        std::vector<int> all(static_cast<std::size_t>(window_.document.database().entryCount()));
        std::iota(all.begin(), all.end(), 1);
        exportEntries(all);
    });
    exportPicked_ = new QAction(tr("&Export sheet…"), this);
    exportPicked_->setObjectName(QStringLiteral("exportPickedSheetAction"));
    connect(exportPicked_, &QAction::triggered, this, [this] { exportEntries(window_.picked()); });
    addFromSheet_ = new QAction(tr("Add from s&heet…"), this);
    addFromSheet_->setObjectName(QStringLiteral("addFromSheetAction"));
    connect(addFromSheet_, &QAction::triggered, this, &IconSheetActions::add);
    showDatabasePage(false);
}

void IconSheetActions::showDatabasePage(bool shown) {
    // exportPicked_ is left out, so its enabled state is never changed here.
    exportAll_->setEnabled(shown);
    addFromSheet_->setEnabled(shown);
}

void IconSheetActions::exportEntries(const std::vector<int>& entries) {
    IconSheets::exportSheet(window_.document.database(), entries, window_.dialogs, window_.files,
                            window_.folder, window_.scratch, window_.window);
}

void IconSheetActions::add() {
    std::vector<IconEntry> entries =
        IconSheets::addFromSheet(window_.document.database(), window_.dialogs, window_.files,
                                 window_.scratch, window_.canvas, window_.window);
    // An empty result, as after a cancel, pushes nothing, so the undo stack gains no empty step.
    if (!entries.empty()) {
        window_.push(
            new AppendEntriesCommand(tr("Add from sheet"), window_.document, std::move(entries)));
    }
}
