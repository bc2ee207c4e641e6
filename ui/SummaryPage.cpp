#include "SummaryPage.h"

#include "EditorPage.h"
#include "ExplorerPage.h"
#include "Form3.h"
#include "IconCanvasWidget.h"
#include "PageWidgets.h"
#include "QtStrings.h"
#include "SetupPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

SummaryPage::SummaryPage(Form3& form) : QFrame(&form), form_(form) {
    using namespace pagewidgets;
    label3 = heading(this, "Label3", "Database:", 120, 240, 3615, 375);
    label4 = label(this, "Label4", "Name:", 240, 600, 1335, 255);
    label5 = label(this, "Label5", "Type:", 240, 960, 1335, 255);
    label6 = label(this, "Label6", "Number of icons:", 240, 1320, 1335, 255);
    for (int i = 0; i < 3; ++i) {
        text2[i] =
            field(this, QStringLiteral("Text2_%1").arg(i), true, 1680, 600 + 360 * i, 2655, 285);
        // The handler reads the fields themselves, never the signal's copy of the text.
        connect(text2[i], &QLineEdit::textChanged, this, [this] { onText2Changed(); });
    }
    command3[3] = button(this, "Command3_3", "Explore", 4440, 240, 855, 255);
    command3[1] = button(this, "Command3_1", "Change", 4440, 600, 855, 255);
    command3[4] = button(this, "Command3_4", "Merge", 4440, 960, 855, 255);
    command3[2] = button(this, "Command3_2", "Add", 4440, 1320, 855, 255);
    command3[0] = button(this, "Command3_0", "Create!", 120, 1680, 5175, 615);
    for (int i = 0; i < 5; ++i) {
        connect(command3[i], &QPushButton::clicked, this, [this, i] { onCommand3(i); });
    }
}

void SummaryPage::showFields(const IconDatabase& db) {
    text2[0]->setText(toQString(db.dbName));
    text2[1]->setText(toQString(traitsOf(db.targetModel).typeText));
    text2[2]->setText(QString::number(db.entryCount()));
}

void SummaryPage::showDatabase(const IconDatabase& db) {
    const TargetModelTraits& traits = traitsOf(db.targetModel);
    text2[0]->setText(toQString(db.dbName));
    text2[1]->setText(toQString(traits.typeText));
    form_.setupPage()->option1[traits.optionIndex]->setChecked(true);
    form_.editorPage()->label7->setText(toQString(traits.commentCaption));
    form_.explorerPage()->label13->setText(form_.editorPage()->label7->text());
    text2[2]->setText(QString::number(db.entryCount()));
}

void SummaryPage::onText2Changed() {
    command3[3]->setEnabled(text2[2]->text() != QLatin1String("0"));
}

void SummaryPage::onCommand3(int index) {
    switch (index) {
    case 0:
        form_.createDatabaseFile();
        break;
    case 1: // Change
        form_.showPage(Form3::Page::Setup, Form3::Page::Summary);
        break;
    case 2: // Add
        form_.editorPage()->openForNewIcon();
        form_.showPage(Form3::Page::Editor, Form3::Page::Summary);
        break;
    case 3: // Explore
        form_.explorerPage()->selectFirstEntry();
        form_.showPage(Form3::Page::Explorer, Form3::Page::Summary);
        break;
    default: // Merge
        form_.readDatabaseFile();
        break;
    }
}
