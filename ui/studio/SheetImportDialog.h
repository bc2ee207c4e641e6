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
// with an empty name take their default one.
class SheetImportDialog : public QDialog {
    Q_OBJECT
public:
    // fileName: the sheet's, as shown; baseName: the start of the default names, in the
    // calculator's bytes, at most 8.
    SheetImportDialog(const QString& fileName, const SheetGrid::Found& found,
                      const std::string& baseName, QWidget* parent);

    // The checked icons in the sheet's order, named; no comment.
    std::vector<PayloadRecord> chosen() const;

    // "icons12": baseName cut so that the number fits in a name's 8 bytes.
    static std::string defaultName(const std::string& baseName, int number);

private:
    void showCount();

    std::vector<IconBitmap> icons_;
    std::string baseName_;
    QListWidget* list_;
    QLabel* count_;
};
