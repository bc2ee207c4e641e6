#pragma once

#include "ExplorerPage.h"
#include "Payload.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class FileSystem;
class QMimeData;
class IconDocument;
class PictureDrawer;
class UserDialogs;

// What the explorer does with several icons at once: each change one command on the document's
// undo stack (delete, cut, paste, duplicate, a drag of several, the sorts beside Sort by name),
// and Copy and "Export pictures…", which change nothing. Icons go through the clipboard with
// their pixels (IconClipboard), so a paste into another database, in this wizard or another one,
// gives each its own scratch picture there. Entries are numbers from 1, ascending.
class ExplorerEdits {
    Q_DECLARE_TR_FUNCTIONS(ExplorerEdits)
public:
    // scratch: the folder of the scratch pictures, where pasted icons' pictures go.
    ExplorerEdits(IconDocument& document, UserDialogs& dialogs, FileSystem& files,
                  const PictureDrawer& drawer, QString scratch);

    void remove(const std::vector<int>& entries);
    void copy(const std::vector<int>& entries) const;
    void cut(const std::vector<int>& entries);
    // The clipboard's icons put in as entries k, k + 1, ...; refused whole, with a box, when they
    // would take the database past its count, or past one calculator file's bytes when it was
    // within them. False when nothing was pasted.
    bool paste(int k);
    // Copies of the entries, right after the last of them; refused as a paste is.
    bool duplicate(const std::vector<int>& entries);
    // The entries dragged together before entry before (the count + 1 for after the last).
    void move(const std::vector<int>& entries, int before);
    using Order = ExplorerPage::Order;
    void sort(Order order);
    // Asks for a folder and a format, and writes each entry's picture there, named after it.
    void exportPictures(const std::vector<int>& entries);

    // The entries with their pixels, as a paste elsewhere would give them back.
    std::vector<PayloadRecord> records(const std::vector<int>& entries) const;

private:
    // Whether entries fit, after a box saying why not.
    bool fits(const std::vector<IconEntry>& entries);
    // Pictures for the icons to go in from entry k on: the files sources names (one per icon,
    // from this wizard's copy) where they are still there, else new scratch pictures named free
    // of every entry's and every file's. The entries that use them, or nothing after a box.
    std::optional<std::vector<IconEntry>> savePictures(const std::vector<PayloadRecord>& icons,
                                                       int k, const QStringList& sources);
    // The picture files the clipboard's icons came with when this wizard copied them; empty
    // otherwise.
    QStringList sourcePictures(const QMimeData* data) const;

    IconDocument& document_;
    UserDialogs& dialogs_;
    FileSystem& files_;
    const PictureDrawer& drawer_;
    QString scratch_;
};
