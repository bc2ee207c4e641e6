#include "SheetExportDialog.h"

#include "IconDatabase.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Collects the settings for a sheet of icons: scale, icons per row and whether names go below
// them. layout() reads all three back together once the dialog closes.
SheetExportDialog::SheetExportDialog(int icons, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sheetExportDialog"));
    setWindowTitle(tr("Export sheet"));
    // The third argument to tr fills %n and selects the plural form for the count of icons.
    auto* heading = new QLabel(tr("A picture of %n icons, in the database's order.", "", icons));
    heading->setObjectName(QStringLiteral("heading"));
    scale_ = new QSpinBox;
    scale_->setObjectName(QStringLiteral("sheetScale"));
    // setRange clamps the spin box's initial value up to 1, so the scale starts at one time.
    scale_->setRange(1, IconSheet::kMaxScale);
    scale_->setSuffix(tr(" times"));
    columns_ = new QSpinBox;
    columns_->setObjectName(QStringLiteral("sheetColumns"));
    // The upper bound is the database's largest entry count, so a single row can hold every icon.
    columns_->setRange(1, IconDatabase::kMaxEntries);
    columns_->setValue(IconSheet::kDefaultColumns);
    labels_ = new QCheckBox(tr("&Names below the icons"));
    labels_->setObjectName(QStringLiteral("sheetLabels"));
    labels_->setToolTip(tr("A sheet with names cannot be added back as it is."));
    auto* form = new QFormLayout;
    form->addRow(tr("Icon &size:"), scale_);
    form->addRow(tr("Icons in a &row:"), columns_);
    form->addRow(labels_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&Export…"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    // Ok accepts and Cancel rejects, giving exec's caller the standard result codes.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

IconSheet::Layout SheetExportDialog::layout() const {
    // The values go in the order scale, columns, labels, which must match the order of
    // IconSheet::Layout's members for this brace initialisation.
    return {scale_->value(), columns_->value(), labels_->isChecked()};
}
