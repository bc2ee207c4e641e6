#pragma once

#include "IconEntry.h"
#include "Payload.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

class FileSystem;
class IconCanvas;
class IconDatabase;
class QWidget;
class UserDialogs;

// The wizard's icon sheets: "Export sheet…" writes icons of the database in one picture with
// the choices `ksicons sheet` offers (IconSheet); "Add from sheet…" reads the grid of icons on
// any picture (SheetGrid) and adds those the user checks, named, as `ksicons split` and
// `create` would.
class IconSheets {
    Q_DECLARE_TR_FUNCTIONS(IconSheets)
public:
    // Writes the entries numbered in entries (from 1, in that order) as a sheet, asking for the
    // layout and the file; their pictures are read through files, from scratch. folder: where
    // the file dialog opens the first time. dialogs says what went wrong.
    static void exportSheet(const IconDatabase& db, const std::vector<int>& entries,
                            UserDialogs& dialogs, FileSystem& files, const QString& folder,
                            const QString& scratch, QWidget* parent);

    // Asks for a picture, finds its grid and returns an entry for each icon the user checks, to
    // be appended to db as they are, all or none: a choice that would take the database past
    // its entries or past one calculator file's bytes is refused whole (empty), and so is one
    // whose pictures cannot be saved in scratch; dialogs says why. The dialog warns about
    // names as the editor does. The pictures are saved already.
    static std::vector<IconEntry> addFromSheet(const IconDatabase& db, UserDialogs& dialogs,
                                               FileSystem& files, const QString& scratch,
                                               IconCanvas& canvas, QWidget* parent);
};
