#pragma once

#include "Payload.h"
#include "SheetGrid.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QListWidget;

// "Add from sheet…": the icons found on a sheet, each checkable, with a name field in the
// calculator's characters (the sheet's file name and its number by default). Checked icons
// with an empty name take their default one. A line under the icons says what the shell will
// make of the current icon's name, in the editor's words (NameWarningLine), among the
// database's names and those of the checked icons before it.
class SheetImportDialog : public QDialog {
    Q_OBJECT
public:
    // fileName: the sheet's, as shown; baseName: the start of the default names, in the
    // calculator's bytes, at most 8.
    // names: the database's icons' names, the checked icons come after.
    SheetImportDialog(const QString& fileName, const SheetGrid::Found& found,
                      const std::string& baseName, std::vector<std::string> names, QWidget* parent);

    // The checked icons in the sheet's order, named; no comment.
    std::vector<PayloadRecord> chosen() const;

    // "icons12": baseName cut so that the number fits in a name's 8 bytes.
    static std::string defaultName(const std::string& baseName, int number);

private:
    void showCount();
    void showWarnings();
    // The name the icon of row will be added under.
    std::string nameOf(int row) const;

    std::vector<IconBitmap> icons_;
    std::string baseName_;
    std::vector<std::string> names_;
    QListWidget* list_;
    QLabel* count_;
    QLabel* warning_;
};
