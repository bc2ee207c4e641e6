#include "ProgramIcons.h"

#include "CalcCharset.h"
#include "CalcFileLayout.h"
#include "DialogPlacement.h"
#include "IconDatabase.h"
#include "IconDocument.h"
#include "IconFileReader.h"
#include "IconNames.h"
#include "Messages.h"
#include "ProgramsDialog.h"
#include "QtStrings.h"
#include "RoomRefusal.h"
#include "ScratchFiles.h"
#include "StarterIcon.h"
#include "UserDialogs.h"

#include <set>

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
    const auto limit = static_cast<std::size_t>(traitsOf(family).commentLimit);
    return bytes->substr(0, limit);
}

std::vector<PayloadRecord> ProgramIcons::recordsFor(const std::vector<CalculatorProgram>& programs,
                                                    TargetModel family) {
    std::vector<PayloadRecord> records;
    records.reserve(programs.size());
    for (const CalculatorProgram& p : programs) {
        std::string text = comment(p.kind, family);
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
    if (dialogs.runDialog(dialog) != QDialog::Accepted) {
        return {};
    }
    const std::vector<PayloadRecord> records = recordsFor(dialog.chosen(), db.targetModel);
    if (records.empty()) {
        return {};
    }
    const int first = db.entryCount() + 1;
    std::set<std::string> inUse = ScratchFiles::namesInUse(db, scratch);
    const std::vector<IconEntry> entries = IconFileReader::entriesFor(records, first, inUse);
    if (!RoomRefusal::fits(db, entries, records.size(), dialogs)) {
        return {};
    }
    std::vector<IconBitmap> bitmaps;
    bitmaps.reserve(records.size());
    for (const PayloadRecord& r : records) {
        bitmaps.push_back(r.bitmap);
    }
    // The pictures first: an entry never points at a picture that is not there.
    if (const Status saved = ScratchFiles::savePictures(files, scratch, entries, bitmaps, canvas);
        !saved) {
        dialogs.message(Messages::programIconsNotSaved(toQString(saved.error())),
                        UserDialogs::Icon::Critical);
        return {};
    }
    return entries;
}
