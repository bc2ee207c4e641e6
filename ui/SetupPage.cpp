/*
 * Lays out the page for the database name and its calculator. On Next, it writes both into the
 * window's database, refills the summary page from it and only then switches to the summary page.
 */
#include "SetupPage.h"

#include "Form3.h"
#include "PageWidgets.h"
#include "QtStrings.h"
#include "SummaryPage.h"
#include "Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

SetupPage::SetupPage(Form3& form) : QFrame(&form), form_(form) {
    using namespace pagewidgets;
    label2 = heading(this, "Label2", "Enter the name and the type of your database:", 120, 240,
                     4815, 375);
    label1 = label(this, "Label1", "Name:", 240, 720, 2055, 255);
    text1 = field(this, "Text1", false, 2520, 720, 2655, 285);
    const char* captions[2] = {"TI-92+/V200", "TI-89"};
    const int lefts[2] = {240, 2520};
    for (int i = 0; i < 2; ++i) {
        option1[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option1[i]->setGeometry(twipsRect(lefts[i], 1200, 1455, 255));
    }
    // The two radio buttons share a parent and so exclude each other; checking the first means one
    // model is always chosen.
    option1[0]->setChecked(true);
    command2 = button(this, "Command2", "Next", 120, 1680, 5175, 615);
    connect(command2, &QPushButton::clicked, this, &SetupPage::onNext);
}

void SetupPage::setName(const std::string& dbName) {
    text1->setText(toQString(dbName));
}

void SetupPage::onNext() {
    IconDatabase& db = form_.database();
    db.dbName = toStdString(text1->text());
    // Anything but the first button checked means TI-89.
    db.targetModel = option1[0]->isChecked() ? TargetModel::Ti92PlusV200 : TargetModel::Ti89;
    form_.summaryPage()->showDatabase(db);
    form_.showPage(Form3::Page::Summary, Form3::Page::Setup);
}
