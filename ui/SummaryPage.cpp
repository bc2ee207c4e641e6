/*
 * Lays out a database's name, type and count as read-only fields beside the command buttons, and
 * relays each button's click as a signal. showDatabase fills the fields. Each field change
 * disables Explore when the count reads "0" and enables it otherwise.
 */
#include "SummaryPage.h"

#include "IconDatabase.h"
#include "PageWidgets.h"
#include "QtStrings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SummaryPage::SummaryPage(QWidget* parent) : QFrame(parent) {
    using namespace pagewidgets;
    headingLabel_ = heading(this, "Label3", "Database:", 120, 240, 3615, 375);
    nameLabel_ = label(this, "Label4", "Name:", 240, 600, 1335, 255);
    typeLabel_ = label(this, "Label5", "Type:", 240, 960, 1335, 255);
    countLabel_ = label(this, "Label6", "Number of icons:", 240, 1320, 1335, 255);
    nameField_ = field(this, "Text2_0", true, 1680, 600, 2655, 285);
    typeField_ = field(this, "Text2_1", true, 1680, 960, 2655, 285);
    countField_ = field(this, "Text2_2", true, 1680, 1320, 2655, 285);
    // Any field's change looks at the count field itself, as it stands then.
    for (QLineEdit* f : {nameField_, typeField_, countField_}) {
        connect(f, &QLineEdit::textChanged, this, &SummaryPage::updateExploreButton);
    }
    exploreButton_ = button(this, "Command3_3", "Explore", 4440, 240, 855, 255);
    changeButton_ = button(this, "Command3_1", "Change", 4440, 600, 855, 255);
    mergeButton_ = button(this, "Command3_4", "Merge", 4440, 960, 855, 255);
    addButton_ = button(this, "Command3_2", "Add", 4440, 1320, 855, 255);
    createButton_ = button(this, "Command3_0", "Create!", 120, 1680, 5175, 615);
    connect(createButton_, &QPushButton::clicked, this, &SummaryPage::createRequested);
    connect(changeButton_, &QPushButton::clicked, this, &SummaryPage::changeRequested);
    connect(addButton_, &QPushButton::clicked, this, &SummaryPage::addRequested);
    connect(exploreButton_, &QPushButton::clicked, this, &SummaryPage::exploreRequested);
    connect(mergeButton_, &QPushButton::clicked, this, &SummaryPage::mergeRequested);
}

void SummaryPage::showDatabase(const IconDatabase& db) {
    nameField_->setText(toQString(db.dbName));
    // The type is the model's own text, taken from its traits.
    typeField_->setText(toQString(traitsOf(db.targetModel).typeText));
    // The count is set last: the name and type changes check the old count, and this one leaves
    // Explore matching the new count.
    showCount(db.entryCount());
}

void SummaryPage::showCount(int count) {
    countField_->setText(QString::number(count));
}

void SummaryPage::updateExploreButton() {
    // Any other text, an empty field included, enables Explore; "12" enables it, "0" disables it.
    exploreButton_->setEnabled(countField_->text() != QLatin1String("0"));
}
