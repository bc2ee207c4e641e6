#pragma once

#include "IconSheet.h"

#include <QDialog>

class QCheckBox;
class QSpinBox;

// "Export sheet…": the choices `ksicons sheet` offers (each icon's scale, icons in a row, the
// names below them) before the file is chosen.
class SheetExportDialog : public QDialog {
    Q_OBJECT
public:
    // icons: how many the sheet will hold, for its heading.
    SheetExportDialog(int icons, QWidget* parent);

    IconSheet::Layout layout() const;

private:
    QSpinBox* scale_;
    QSpinBox* columns_;
    QCheckBox* labels_;
};
