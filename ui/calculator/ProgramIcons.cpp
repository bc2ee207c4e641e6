/*
 * Turns chosen programs into icon records and entries. kindText names a program kind in the user's
 * language. comment converts that name to the calculator's character set and cuts it to the
 * family's comment limit. recordsFor builds one record per program from that comment, and choose
 * runs the program dialog and passes the records to AddedIcons to become entries.
 */
#include "ProgramIcons.h"

#include "AddedIcons.h"
#include "CalcCharset.h"
#include "CalcFileLayout.h"
#include "DialogPlacement.h"
#include "IconDatabase.h"
#include "IconNames.h"
#include "Messages.h"
#include "ProgramsDialog.h"
#include "QtStrings.h"
#include "StarterIcon.h"
#include "UserDialogs.h"

QString ProgramIcons::kindText(ProgramKind kind) {
    switch (kind) {
    case ProgramKind::BasicProgram:
        return tr("TI-BASIC program");
    case ProgramKind::Function:
        return tr("Function");
    case ProgramKind::Assembly:
        return tr("Assembly program");
    }
    return {};
}

std::string ProgramIcons::comment(ProgramKind kind, TargetModel family) {
    std::optional<std::string> bytes = CalcCharset::toBytes(kindText(kind));
    // The fallback texts are the untranslated source strings of kindText.
    if (!bytes) {
        switch (kind) {
        case ProgramKind::BasicProgram:
            bytes = "TI-BASIC program";
            break;
        case ProgramKind::Function:
            bytes = "Function";
            break;
        case ProgramKind::Assembly:
            bytes = "Assembly program";
            break;
        }
    }
    // substr keeps a shorter text whole. With a limit of 8, for example, "Assembly program"
    // becomes "Assembly".
    const auto limit = static_cast<std::size_t>(traitsOf(family).commentLimit);
    return bytes->substr(0, limit);
}

std::vector<PayloadRecord> ProgramIcons::recordsFor(const std::vector<CalculatorProgram>& programs,
                                                    TargetModel family) {
    std::vector<PayloadRecord> records;
    records.reserve(programs.size());
    for (const CalculatorProgram& p : programs) {
        std::string text = comment(p.kind, family);
        // The size comes from the comment after the cut, so it matches the bytes the record holds.
        const std::uint16_t size = recordSizeFor(text);
        records.push_back({p.name, std::move(text), size, StarterIcon::forName(p.name)});
    }
    return records;
}

std::vector<IconEntry> ProgramIcons::choose(const IconDatabase& db, UserDialogs& dialogs,
                                            FileSystem& files, const QString& scratch,
                                            IconCanvas& canvas, QWidget* parent) {
    std::vector<std::string> names;
    names.reserve(db.entries().size());
    for (const IconEntry& e : db.entries()) {
        names.push_back(e.name);
    }
    ProgramsDialog dialog(db.targetModel, names, dialogs, parent);
    dialogplacement::centreOn(dialog, parent);
    // Any result other than Accepted, such as Cancel, gives no entries.
    if (dialogs.runDialog(dialog) != QDialog::Accepted) {
        return {};
    }
    const std::vector<PayloadRecord> records = recordsFor(dialog.chosen(), db.targetModel);
    // An accepted dialog with nothing checked gives no records, and nothing is passed to
    // AddedIcons.
    if (records.empty()) {
        return {};
    }
    return AddedIcons::entriesFor(records, db, scratch, files, canvas, dialogs,
                                  &Messages::programIconsNotSaved);
}
