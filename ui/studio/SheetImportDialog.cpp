/*
 * Builds the dialog that lists the icons found on a sheet, each drawn from its packed bitmap,
 * checked and given a default name, and hands back the checked ones as records. The constructor
 * fills the list and connects itemChanged and currentRowChanged to showCount and showWarnings.
 * These recount the checked rows, enable Add only when some are checked, and describe how the
 * current name fits among the database's names and those of the checked rows above it. nameOf is
 * the one place a row's name is settled, so the warning line and chosen() agree on every name.
 */
#include "SheetImportDialog.h"

#include "CalcCharset.h"
#include "CalcTextValidator.h"
#include "IconEntry.h"
#include "IconNames.h"
#include "NameWarningLine.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Icons are shown twice their size, each pixel a square.
constexpr int kShownScale = 2;
// A name holds 8 bytes of the calculator's set, one per character.

QPixmap pixmapOf(const IconBitmap& bitmap) {
    // Format_Mono with this colour table makes index 0 white and index 1 black, so a set bit in
    // the bitmap becomes ink.
    QImage image(kIconSide, kIconSide, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < kIconSide; ++y) {
        for (int x = 0; x < kIconSide; ++x) {
            // Each row is kIconBytesPerRow bytes, eight pixels to a byte, leftmost pixel in the
            // high bit: pixel x = 10 of row y is bit 5 of byte y * kIconBytesPerRow + 1.
            const auto byte = bitmap[static_cast<std::size_t>(y) * kIconBytesPerRow +
                                     static_cast<std::size_t>(x / 8)];
            image.setPixel(x, y, (byte >> (7 - x % 8)) & 1);
        }
    }
    // Both sides grow by the same kShownScale, so each icon pixel stays a square block.
    return QPixmap::fromImage(image.scaled(kIconSide * kShownScale, kIconSide * kShownScale));
}

// Names are typed in the calculator's characters, 8 at most, as in the editor.
class NameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only a line edit from the base delegate gets the name rules; any other editor is returned as
    // it came.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        auto* editor =
            qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
        if (editor != nullptr) {
            editor->setObjectName(QStringLiteral("sheetIconName"));
            // The cap counts characters, which match the name's bytes one for one because the
            // validator admits only characters of the calculator's set.
            editor->setMaxLength(static_cast<int>(payload::kNameSize));
            editor->setValidator(new CalcTextValidator(editor));
        }
        return editor;
    }
};

} // namespace

// The number is kept whole and the base name is cut to the room left: with kNameSize 8, "mysheetx"
// and 3 give "mysheet3", and "icons" and 12 give "icons12". A number with kNameSize digits or more
// leaves no room, so only its digits are returned.
std::string SheetImportDialog::defaultName(const std::string& baseName, int number) {
    const std::string digits = std::to_string(number);
    const std::size_t room =
        digits.size() < payload::kNameSize ? payload::kNameSize - digits.size() : std::size_t{0};
    return baseName.substr(0, room) + digits;
}

SheetImportDialog::SheetImportDialog(const QString& fileName, const SheetGrid::Found& found,
                                     const std::string& baseName, std::vector<std::string> names,
                                     QWidget* parent)
    : QDialog(parent), icons_(found.icons), baseName_(baseName), names_(std::move(names)) {
    setObjectName(QStringLiteral("sheetImportDialog"));
    setWindowTitle(tr("Add from sheet"));
    // %n picks the singular or plural wording from the icon count, and %1 to %3 take the file name
    // and the grid's size.
    auto* heading = new QLabel(
        tr("%1: %n icons in %2 columns and %3 rows.", "", static_cast<int>(icons_.size()))
            .arg(fileName)
            .arg(found.columns)
            .arg(found.rows));
    heading->setObjectName(QStringLiteral("heading"));
    heading->setTextFormat(Qt::PlainText); // the file's name, as it is
    heading->setWordWrap(true);
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("sheetIcons"));
    list_->setViewMode(QListView::IconMode);
    list_->setMovement(QListView::Static);
    list_->setResizeMode(QListView::Adjust);
    list_->setIconSize(QSize(kIconSide * kShownScale, kIconSide * kShownScale));
    list_->setGridSize(QSize(96, 84));
    list_->setUniformItemSizes(true);
    list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::SelectedClicked);
    list_->setItemDelegate(new NameDelegate(list_));
    // Row i holds icons_[i] and default number i + 1. Movement is static, so rows keep that match
    // for nameOf and chosen().
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        auto* item = new QListWidgetItem(
            QIcon(pixmapOf(icons_[i])),
            CalcCharset::toText(defaultName(baseName_, static_cast<int>(i) + 1)), list_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                       Qt::ItemIsEditable);
        item->setCheckState(Qt::Checked);
    }
    count_ = new QLabel;
    count_->setObjectName(QStringLiteral("checkedCount"));
    auto* all = new QPushButton(tr("Check &all"));
    all->setObjectName(QStringLiteral("checkAll"));
    auto* none = new QPushButton(tr("Check &none"));
    none->setObjectName(QStringLiteral("checkNone"));
    // Setting each row's state emits itemChanged once per row, so the count and the warning follow
    // through their connections.
    const auto checkAll = [this](Qt::CheckState state) {
        for (int row = 0; row < list_->count(); ++row) {
            list_->item(row)->setCheckState(state);
        }
    };
    connect(all, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Checked); });
    connect(none, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Unchecked); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(tr("A&dd"));
    ok->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // itemChanged fires both for check toggles and for finished name edits, so either refreshes
    // the count and the warning.
    connect(list_, &QListWidget::itemChanged, this, &SheetImportDialog::showCount);
    warning_ = new QLabel;
    warning_->setObjectName(QStringLiteral("nameWarning"));
    warning_->setTextFormat(Qt::PlainText); // names from the sheet and the database
    warning_->setWordWrap(true);
    connect(list_, &QListWidget::itemChanged, this, &SheetImportDialog::showWarnings);
    // A new current row changes whose name the warning describes.
    connect(list_, &QListWidget::currentRowChanged, this, &SheetImportDialog::showWarnings);
    auto* row = new QHBoxLayout;
    row->addWidget(count_, 1);
    row->addWidget(all);
    row->addWidget(none);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(list_, 1);
    layout->addWidget(warning_);
    layout->addLayout(row);
    layout->addWidget(buttons);
    resize(560, 440);
    // No signal has fired yet, so both labels are filled once here.
    showCount();
    showWarnings();
}

// A field whose text gives an empty name falls back to the row's default, so clearing a name adds
// the icon under its default.
std::string SheetImportDialog::nameOf(int row) const {
    // The validator lets only the calculator's characters in.
    const std::string typed = IconNames::fromTyped(list_->item(row)->text()).name;
    return typed.empty() ? defaultName(baseName_, row + 1) : typed;
}

void SheetImportDialog::showWarnings() {
    const int current = list_->currentRow();
    // An absent or unchecked current row will not be added, so there is nothing to warn about and
    // the line is cleared.
    if (current < 0 || list_->item(current)->checkState() != Qt::Checked) {
        warning_->clear();
        return;
    }
    // The checked icons before it come first, after the database's.
    std::vector<std::string> names = names_;
    for (int row = 0; row < current; ++row) {
        if (list_->item(row)->checkState() == Qt::Checked) {
            names.push_back(nameOf(row));
        }
    }
    // self is the 1-based place the current icon takes after those names: with 3 database names
    // and rows 0 and 2 checked above current row 4, names holds 5 and self is 6.
    const int self = static_cast<int>(names.size()) + 1;
    QStringList sentences;
    for (const NameWarning& w : IconNames::warningsFor(nameOf(current), names, self)) {
        sentences << NameWarningLine::words(w, self);
    }
    warning_->setText(sentences.join(QLatin1Char(' ')));
}

// Enabling Add only when at least one row is checked means an empty add cannot be confirmed.
void SheetImportDialog::showCount() {
    int checked = 0;
    for (int row = 0; row < list_->count(); ++row) {
        checked += list_->item(row)->checkState() == Qt::Checked ? 1 : 0;
    }
    count_->setText(tr("%n icons checked", "", checked));
    // The button box is found by type among the dialog's children; when none is found, the button
    // is left as it is.
    if (auto* box = findChild<QDialogButtonBox*>()) {
        box->button(QDialogButtonBox::Ok)->setEnabled(checked > 0);
    }
}

std::vector<PayloadRecord> SheetImportDialog::chosen() const {
    std::vector<PayloadRecord> records;
    // Rows are walked in list order, which is the sheet's, and unchecked ones are skipped.
    for (int row = 0; row < list_->count(); ++row) {
        const QListWidgetItem* item = list_->item(row);
        if (item->checkState() != Qt::Checked) {
            continue;
        }
        PayloadRecord record;
        record.name = nameOf(row);
        // An empty argument sizes the record for no comment, as the header says sheet icons come
        // without one.
        record.recordSize = recordSizeFor({});
        record.bitmap = icons_[static_cast<std::size_t>(row)];
        records.push_back(std::move(record));
    }
    return records;
}
