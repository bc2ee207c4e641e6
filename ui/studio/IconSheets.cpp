/*
 * Writes chosen entries of a database as one PNG sheet, and turns the icons on another picture's
 * grid into new entries. exportSheet asks for the layout and then for the file, reads each entry's
 * picture from scratch, draws the sheet and writes its bytes through files. addFromSheet asks for
 * a picture, finds its grid, lets the user check icons and hands them to AddedIcons to be saved
 * and made into entries. A cancelled dialog, an empty choice or any failure ends the call there:
 * nothing is written, or an empty vector is returned, and a failure is told through dialogs.
 */
#include "IconSheets.h"

#include "AddedIcons.h"
#include "CalcCharset.h"
#include "DialogPlacement.h"
#include "IconCanvas.h"
#include "IconCodec.h"
#include "IconDatabase.h"
#include "IconSheet.h"
#include "Messages.h"
#include "QImageIconCanvas.h"
#include "QtStrings.h"
#include "SheetExportDialog.h"
#include "SheetGrid.h"
#include "SheetImportDialog.h"
#include "UserDialogs.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

namespace {

// Paths in messages use the platform's separators, so a path with slashes shows with backslashes
// on Windows.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

void IconSheets::exportSheet(const IconDatabase& db, const std::vector<int>& entries,
                             UserDialogs& dialogs, FileSystem& files, const QString& folder,
                             const QString& scratch, QWidget* parent) {
    // An empty selection is refused before any dialog opens.
    if (entries.empty()) {
        dialogs.message(tr("There are no icons to put on a sheet."),
                        UserDialogs::Icon::Information);
        return;
    }
    SheetExportDialog options(static_cast<int>(entries.size()), parent);
    dialogplacement::centreOn(options, parent);
    if (dialogs.runDialog(options) != QDialog::Accepted) {
        return;
    }
    UserDialogs::FileChoice choice;
    choice.filter = tr("PNG picture (*.png)|*.png|");
    choice.folderKey = QStringLiteral("sheets");
    // The file dialog proposes the database's name, or "icons" when it has none, with ".png" in
    // folder.
    const QString name = db.dbName.empty() ? QStringLiteral("icons") : toQString(db.dbName);
    const QString path = dialogs.saveFile(
        choice, QDir(folder).filePath(name + QStringLiteral(".png")), tr("Export sheet"));
    // An empty path is a cancelled file dialog.
    if (path.isEmpty()) {
        return;
    }
    // The pictures as "Create!" reads them.
    QImageIconCanvas canvas(&files);
    std::vector<PayloadRecord> icons;
    icons.reserve(entries.size());
    // The first picture that cannot be read ends the export with a message naming its file, so no
    // sheet is ever written with icons missing.
    for (const int k : entries) {
        const IconEntry& entry = db.entry(k);
        const Result<IconBitmap> bitmap = encodeIcon(
            canvas, toStdString(QDir(scratch).absoluteFilePath(toQString(entry.iconFile))));
        if (!bitmap) {
            dialogs.message(Messages::pictureFailure(bitmap.kind(), toQString(entry.iconFile)),
                            UserDialogs::Icon::Critical);
            return;
        }
        icons.push_back({entry.name, entry.comment, entry.recordSize, *bitmap});
    }
    // Any failure of draw is told as a sheet too large for the chosen size; %n takes the icon
    // count and its plural form.
    const Result<QImage> sheet = IconSheet::draw(icons, options.layout());
    if (!sheet) {
        dialogs.message(tr("A sheet of %n icons at this size would be too large to read "
                           "back; choose a smaller size.",
                           "", static_cast<int>(icons.size())),
                        UserDialogs::Icon::Critical);
        return;
    }
    // The PNG is made in memory so that the file itself is written through files.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    sheet->save(&buffer, "png");
    const Status written =
        files.writeFile(path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size())));
    if (!written) {
        dialogs.message(tr("The sheet could not be written to %1.").arg(shown(path)),
                        UserDialogs::Icon::Critical);
    }
}

std::vector<IconEntry> IconSheets::addFromSheet(const IconDatabase& db, UserDialogs& dialogs,
                                                FileSystem& files, const QString& scratch,
                                                IconCanvas& canvas, QWidget* parent) {
    UserDialogs::FileChoice choice;
    choice.filter = tr("All files (*.*)|*.*|");
    choice.folderKey = QStringLiteral("sheets");
    choice.pictureFormats = true;
    const QString path = dialogs.chooseFile(choice);
    if (path.isEmpty()) {
        return {};
    }
    const Result<SheetGrid::Found> found = SheetGrid::read(toStdString(path), &files);
    if (!found) {
        // A picture without a grid gets its own message; any other failure goes through
        // Messages::pictureFailure.
        dialogs.message(found.kind() == FailureKind::NoIconGrid
                            ? tr("No grid of 22 x 22 icons was found on %1.").arg(shown(path))
                            : Messages::pictureFailure(found.kind(), shown(path)),
                        UserDialogs::Icon::Critical);
        return {};
    }
    // The names already in the database go to the dialog, which warns about names against them.
    std::vector<std::string> names;
    names.reserve(db.entries().size());
    for (const IconEntry& e : db.entries()) {
        names.push_back(e.name);
    }
    SheetImportDialog dialog(QFileInfo(path).fileName(), *found, CalcCharset::nameOfFile(path),
                             std::move(names), parent);
    dialogplacement::centreOn(dialog, parent);
    if (dialogs.runDialog(dialog) != QDialog::Accepted) {
        return {};
    }
    const std::vector<PayloadRecord> records = dialog.chosen();
    // Nothing checked returns empty, as a cancel does.
    if (records.empty()) {
        return {};
    }
    // The lambda gives the message shown when the pictures cannot be saved in scratch; its
    // argument is not used.
    return AddedIcons::entriesFor(
        records, db, scratch, files, canvas, dialogs, [&](const QString&) {
            return tr("The icons of the sheet could not be saved in %1.").arg(shown(scratch));
        });
}
