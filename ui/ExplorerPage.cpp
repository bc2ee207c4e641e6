/*
 * Builds the explorer page and keeps its number list and name list in step. Item k-1 of each list
 * is entry k. A selection in either list goes through showEntryByNumber or showEntryByName, which
 * select the same index in the other list and show the entry once. Buttons only emit requests, and
 * the window changes the database first. It then calls entryDeleted, entriesSorted, renameEntry or
 * appendEntries so the lists follow.
 */
#include "ExplorerPage.h"

#include "CalcCharset.h"
#include "DropDownList.h"
#include "IconCanvasWidget.h"
#include "IconDatabase.h"
#include "PageWidgets.h"
#include "PictureDrawer.h"
#include "Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ExplorerPage::ExplorerPage(QWidget* parent, const IconDatabase& db, const PictureDrawer& drawer)
    : QFrame(parent), db_(db), drawer_(drawer) {
    using namespace pagewidgets;
    headingLabel_ = heading(this, "Label11", "Icon  Explorer:", 120, 240, 2415, 375);
    numberLabel_ = label(this, "Label14", "Index:", 240, 600, 1095, 255);
    nameLabel_ = label(this, "Label12", "Name (8 max):", 240, 960, 1095, 255);
    commentLabel_ = label(this, "Label13", "Comment (32):", 240, 1320, 1095, 255);

    numberBox_ = new QComboBox(this);
    numberBox_->setObjectName(QStringLiteral("list0"));
    numberBox_->setGeometry(twipsRect(1440, 600, 975, 315));
    sortButton_ = button(this, "Command5_3", "Sort", 2520, 600, 855, 255);
    deleteButton_ = button(this, "Command5_1", "Delete", 3480, 600, 855, 255);
    modifyButton_ = button(this, "Command5_2", "Modify", 4440, 600, 855, 255);
    nameBox_ = new QComboBox(this);
    nameBox_->setObjectName(QStringLiteral("Combo1"));
    nameBox_->setGeometry(twipsRect(1440, 960, 2895, 315));
    commentField_ = field(this, "Text4_0", true, 1440, 1320, 2895, 285);
    pictureFrame_ = pictureFrame(this, "Picture3", 4560, 960);
    previewBox_ = new IconCanvasWidget(pictureFrame_);
    previewBox_->setObjectName(QStringLiteral("Picture4_0"));
    previewBox_->move(8, 8);
    doneButton_ = button(this, "Command5_0", "Done", 120, 1680, 5175, 615);

    numberList_ = new DropDownList(numberBox_);
    nameList_ = new DropDownList(nameBox_);
    connect(numberList_, &DropDownList::selectionChanged, this, [this] { showEntryByNumber(); });
    connect(nameList_, &DropDownList::selectionChanged, this, [this] { showEntryByName(); });
    connect(doneButton_, &QPushButton::clicked, this, &ExplorerPage::doneRequested);
    connect(sortButton_, &QPushButton::clicked, this, &ExplorerPage::sortRequested);
    // Delete and Modify emit only for a real entry, so the number 0 that means no selection is
    // never sent.
    connect(deleteButton_, &QPushButton::clicked, this, [this] {
        if (const int k = currentEntry(); isEntry(k)) {
            emit deleteRequested(k);
        }
    });
    connect(modifyButton_, &QPushButton::clicked, this, [this] {
        if (const int k = currentEntry(); isEntry(k)) {
            emit modifyRequested(k);
        }
    });
}

bool ExplorerPage::isEntry(int k) const {
    return k >= 1 && k <= db_.entryCount();
}

void ExplorerPage::setCommentCaption(const QString& caption) {
    commentLabel_->setText(caption);
}

void ExplorerPage::appendEntries(int first) {
    // One item per entry goes to each list, so the item index stays at entry number minus one. A
    // first past the count appends nothing.
    for (int k = first; k <= db_.entryCount(); ++k) {
        numberList_->append(QString::number(k));
        nameList_->append(CalcCharset::toText(db_.entry(k).name));
    }
}

void ExplorerPage::renameEntry(int k) {
    nameList_->setItemText(k - 1, CalcCharset::toText(db_.entry(k).name));
}

int ExplorerPage::currentEntry() const {
    // toInt gives 0 when nothing is selected or the text is not a number, and isEntry rejects 0.
    return numberList_->selectedText().toInt();
}

void ExplorerPage::selectFirstEntry() {
    numberList_->select(0);
    nameList_->select(0);
}

void ExplorerPage::showEntryByNumber() {
    const int k = currentEntry();
    if (!isEntry(k)) {
        return;
    }
    // Cleared so that the check below can tell whether selecting the name already ran showEntry
    // for k through the name list's signal.
    shownEntry_ = 0;
    nameList_->select(k - 1);
    // Selecting the name shows the same entry already; showing it twice would only repeat a
    // message about its picture.
    if (shownEntry_ != k) {
        showEntry(k);
    }
}

void ExplorerPage::showEntryByName() {
    // An index of -1, meaning no name is selected, becomes entry 0 and is ignored.
    const int k = nameList_->selectedIndex() + 1;
    if (!isEntry(k)) {
        return;
    }
    shownEntry_ = 0;
    numberList_->select(k - 1);
    if (shownEntry_ != k) {
        showEntry(k);
    }
}

void ExplorerPage::showEntry(int k) {
    shownEntry_ = k;
    const IconEntry& entry = db_.entry(k);
    commentField_->setText(CalcCharset::toText(entry.comment));
    // The drawer may show a message about the picture; the shownEntry_ checks keep this to one
    // call per selection.
    drawer_.draw(previewBox_, entry.iconFile);
}

void ExplorerPage::refillLists() {
    numberList_->clear();
    nameList_->clear();
    appendEntries(1);
}

void ExplorerPage::entryDeleted() {
    refillLists();
    // Selecting number 0 goes through the number list's selection handling. With no entries left,
    // click() emits the Done signal, and the window leaves the explorer.
    if (db_.entryCount() > 0) {
        numberList_->select(0);
    } else {
        doneButton_->click();
    }
}

void ExplorerPage::entriesSorted() {
    // Sorting keeps the count, and the number list already reads 1 to count, so only the names are
    // refilled.
    nameList_->clear();
    for (int k = 1; k <= db_.entryCount(); ++k) {
        nameList_->append(CalcCharset::toText(db_.entry(k).name));
    }
    // Selecting name 0 brings the number list and the shown entry to entry 1.
    nameList_->select(0);
}
