#include "ExplorerPage.h"

#include "CalcCharset.h"
#include "DropDownList.h"
#include "EditorPage.h"
#include "Form3.h"
#include "IconCanvasWidget.h"
#include "PageWidgets.h"
#include "QtStrings.h"
#include "SummaryPage.h"
#include "Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ExplorerPage::ExplorerPage(Form3& form) : QFrame(&form), form_(form) {
    using namespace pagewidgets;
    label11 = heading(this, "Label11", "Icon  Explorer:", 120, 240, 2415, 375);
    label14 = label(this, "Label14", "Index:", 240, 600, 1095, 255);
    label12 = label(this, "Label12", "Name (8 max):", 240, 960, 1095, 255);
    label13 = label(this, "Label13", "Comment (32):", 240, 1320, 1095, 255);

    list0 = new QComboBox(this);
    list0->setObjectName(QStringLiteral("list0"));
    list0->setGeometry(twipsRect(1440, 600, 975, 315));
    command5[3] = button(this, "Command5_3", "Sort", 2520, 600, 855, 255);
    command5[1] = button(this, "Command5_1", "Delete", 3480, 600, 855, 255);
    command5[2] = button(this, "Command5_2", "Modify", 4440, 600, 855, 255);
    combo1 = new QComboBox(this);
    combo1->setObjectName(QStringLiteral("Combo1"));
    combo1->setGeometry(twipsRect(1440, 960, 2895, 315));
    text4[0] = field(this, "Text4_0", true, 1440, 1320, 2895, 285);
    picture3 = pictureFrame(this, "Picture3", 4560, 960);
    picture4[0] = new IconCanvasWidget(picture3);
    picture4[0]->setObjectName(QStringLiteral("Picture4_0"));
    picture4[0]->move(8, 8);
    command5[0] = button(this, "Command5_0", "Done", 120, 1680, 5175, 615);

    list0_ = new DropDownList(list0);
    combo1_ = new DropDownList(combo1);
    connect(list0_, &DropDownList::selectionChanged, this, [this] { showEntryByNumber(); });
    connect(combo1_, &DropDownList::selectionChanged, this, [this] { onCombo1Selected(); });
    for (int i = 0; i < 4; ++i) {
        connect(command5[i], &QPushButton::clicked, this, [this, i] { onCommand5(i); });
    }
}

void ExplorerPage::appendEntry(int number, const std::string& name) {
    list0_->append(QString::number(number));
    combo1_->append(CalcCharset::toText(name));
}

void ExplorerPage::renameEntry(int k, const std::string& name) {
    combo1_->setItemText(k - 1, CalcCharset::toText(name));
}

int ExplorerPage::currentEntry() const {
    return list0_->selectedText().toInt();
}

void ExplorerPage::selectFirstEntry() {
    list0_->select(0);
    combo1_->select(0);
}

void ExplorerPage::showEntryByNumber() {
    const int k = currentEntry();
    if (k < 1 || k > form_.database().entryCount()) {
        return;
    }
    shownEntry_ = 0;
    combo1_->select(k - 1);
    // Combo1's rule, run inside that selection, shows the same entry; showing it twice would
    // only repeat a message about its picture.
    if (shownEntry_ != k) {
        showEntry(k);
    }
}

void ExplorerPage::onCombo1Selected() {
    const int k = combo1_->selectedIndex() + 1;
    if (k < 1 || k > form_.database().entryCount()) {
        return;
    }
    shownEntry_ = 0;
    list0_->select(k - 1);
    form_.enterProgramDirectory();
    if (shownEntry_ != k) {
        showEntry(k);
    }
}

void ExplorerPage::showEntry(int k) {
    shownEntry_ = k;
    const IconEntry& entry = form_.database().entry(k);
    text4[0]->setText(CalcCharset::toText(entry.comment));
    form_.drawPicture(picture4[0], entry.iconFile);
}

void ExplorerPage::onCommand5(int index) {
    switch (index) {
    case 0:
        done();
        break;
    case 1:
        deleteCurrent();
        break;
    case 2:
        modifyCurrent();
        break;
    default:
        sort();
        break;
    }
}

void ExplorerPage::done() {
    form_.summaryPage()->text2[2]->setText(QString::number(form_.database().entryCount()));
    form_.showPage(Form3::Page::Summary, Form3::Page::Explorer);
}

void ExplorerPage::deleteCurrent() {
    IconDatabase& db = form_.database();
    const int k = currentEntry();
    if (k < 1 || k > db.entryCount()) {
        return;
    }
    db.deleteEntry(k);
    list0_->clear();
    combo1_->clear();
    for (int j = 1; j <= db.entryCount(); ++j) {
        appendEntry(j, db.entry(j).name);
    }
    if (db.entryCount() > 0) {
        list0_->select(0);
    } else {
        command5[0]->click();
    }
}

void ExplorerPage::modifyCurrent() {
    const int k = currentEntry();
    if (k < 1 || k > form_.database().entryCount()) {
        return;
    }
    form_.editorPage()->openForEntry(k);
    form_.showPage(Form3::Page::Editor, Form3::Page::Explorer);
}

void ExplorerPage::sort() {
    IconDatabase& db = form_.database();
    db.sortByName();
    combo1_->clear();
    for (int j = 1; j <= db.entryCount(); ++j) {
        combo1_->append(CalcCharset::toText(db.entry(j).name));
    }
    combo1_->select(0);
}
