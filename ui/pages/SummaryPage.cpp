/*
 * Builds the summary page's labels, fields and command buttons, and passes each button's click on
 * as a signal of its own for the window to act on. showDatabase fills in the name and type, then
 * gives the count and the payload size to showCount. showCount puts the number in the count field
 * and the sentence from sizeText in the field's tooltip. Any text change in the three fields runs
 * updateExploreButton again, so Explore follows whatever the count field holds at that moment.
 * Three of the buttons also get menu actions through buttonAction.
 */
#include "SummaryPage.h"

#include "KeptTexts.h"

#include "CalcFileLayout.h"
#include "IconDatabase.h"
#include "PageWidgets.h"
#include "Payload.h"
#include "QtStrings.h"
#include "Translations.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

SummaryPage::SummaryPage(QWidget* parent) : WizardPage(parent) {
    using namespace pagewidgets;
    headingLabel_ = heading(this, "Label3", tr("Database:"), 120, 240, 3615, 375);
    nameLabel_ = label(this, "Label4", tr("Name:"), 240, 600, 1335, 255);
    typeLabel_ = label(this, "Label5", tr("Type:"), 240, 960, 1335, 255);
    countLabel_ = label(this, "Label6", tr("Number of icons:"), 240, 1320, 1335, 255);
    nameField_ = field(this, "Text2_0", true, 1680, 600, 2655, 285);
    typeField_ = field(this, "Text2_1", true, 1680, 960, 2655, 285);
    countField_ = field(this, "Text2_2", true, 1680, 1320, 2655, 285);
    nameAfter(nameField_, nameLabel_);
    nameAfter(typeField_, typeLabel_);
    nameAfter(countField_, countLabel_);
    setAccessibleName(tr("Summary of the database"));
    // Any field's change looks at the count field itself, as it stands then.
    for (QLineEdit* f : {nameField_, typeField_, countField_}) {
        connect(f, &QLineEdit::textChanged, this, &SummaryPage::updateExploreButton);
    }
    exploreButton_ = button(this, "Command3_3", tr("&Explore"), 4440, 240, 855, 255);
    changeButton_ = button(this, "Command3_1", tr("C&hange"), 4440, 600, 855, 255);
    mergeButton_ = button(this, "Command3_4", tr("&Merge"), 4440, 960, 855, 255);
    addButton_ = button(this, "Command3_2", tr("&Add"), 4440, 1320, 855, 255);
    createButton_ = button(this, "Command3_0", tr("&Create!"), 120, 1680, 5175, 615);
    // The object names scripts use to reach the menus' items.
    createAction_ = buttonAction(createButton_, "createMenuAction");
    mergeAction_ = buttonAction(mergeButton_, "mergeMenuAction");
    addIconAction_ = buttonAction(addButton_, "addMenuAction");
    setHelpTopic(QStringLiteral("summary"));
    // focusFirstControl takes the first of these that is enabled, so Add gets the focus whenever
    // Explore is disabled.
    setFirstControls({exploreButton_, addButton_});
    // Every local file dropped here is accepted and passed on through filesDropped. Non-local URLs
    // are still filtered out by acceptedFiles.
    acceptDroppedFiles([](const QString&) { return true; });
    connect(createButton_, &QPushButton::clicked, this, &SummaryPage::createRequested);
    connect(changeButton_, &QPushButton::clicked, this, &SummaryPage::changeRequested);
    connect(addButton_, &QPushButton::clicked, this, &SummaryPage::addRequested);
    connect(exploreButton_, &QPushButton::clicked, this, &SummaryPage::exploreRequested);
    connect(mergeButton_, &QPushButton::clicked, this, &SummaryPage::mergeRequested);
}

void SummaryPage::showDatabase(const IconDatabase& db) {
    nameField_->setText(toQString(db.dbName));
    typeField_->setText(toQString(traitsOf(db.targetModel).typeText));
    // The payload size is worked out from the entries themselves, not from the count.
    showCount(db.entryCount(), payloadSize(db.entries()));
}

QString SummaryPage::sizeText(int count, std::size_t payloadBytes) {
    const QLocale numbers = translations::numberLocale();
    // Languages differ on the number none takes: it has its own text.
    const QString text = count == 1   ? tr("%1 icon, %2 of %3 bytes")
                         : count == 0 ? tr("%1 icons, %2 of %3 bytes", "no icon")
                                      : tr("%1 icons, %2 of %3 bytes");
    // The three-argument arg fills %1 to %3 in a single pass, so digits inside one number are
    // never read as a marker for the next.
    return text.arg(numbers.toString(count),
                    numbers.toString(static_cast<qulonglong>(payloadBytes)),
                    numbers.toString(static_cast<qulonglong>(calcfile::kMaxPayloadSize)));
}

void SummaryPage::showCount(int count, std::size_t payloadBytes) {
    // The field shows plain digits with no locale grouping, unlike the tooltip.
    countField_->setText(QString::number(count));
    countField_->setToolTip(sizeText(count, payloadBytes));
}

void SummaryPage::updateExploreButton() {
    // Compares against the field's current text, so it also follows text that was set there some
    // other way.
    exploreButton_->setEnabled(countField_->text() != QLatin1String(kepttexts::kEmptyCountText));
}
