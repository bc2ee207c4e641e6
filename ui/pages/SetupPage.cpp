/*
 * Lays out the setup page: a heading, the name field with its label, two radio buttons for the
 * calculator, and "Next". Pressing "Next" only emits nextRequested; the window then reads the
 * choices back through name() and model().
 */
#include "SetupPage.h"

#include "PageWidgets.h"
#include "Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The option buttons stand TI-92 Plus / Voyage 200 first, then TI-89.
int optionOf(TargetModel model) {
    // Any model other than TI-89 maps to option 0.
    return model == TargetModel::Ti89 ? 1 : 0;
}

} // namespace

SetupPage::SetupPage(QWidget* parent) : WizardPage(parent) {
    using namespace pagewidgets;
    headingLabel_ = heading(this, "Label2", tr("Enter the name and the type of your database:"),
                            120, 240, 4815, 375);
    nameLabel_ = label(this, "Label1", tr("&Name:"), 240, 720, 2055, 255);
    nameField_ = field(this, "Text1", false, 2520, 720, 2655, 285);
    // The label's mnemonic (Alt+N) moves focus to the field.
    nameLabel_->setBuddy(nameField_);
    nameAfter(nameField_, nameLabel_);
    setAccessibleName(tr("Name and type of the database"));
    const QString captions[2] = {tr("TI-&92+/V200"), tr("TI-&89")};
    const int lefts[2] = {240, 2520};
    for (int i = 0; i < 2; ++i) {
        modelButtons_[i] = new QRadioButton(captions[i], this);
        modelButtons_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // The two buttons stand at the name label's and the name field's left edges.
        modelButtons_[i]->setGeometry(twipsRect(lefts[i], 1200, 1455, 255));
    }
    // One button is checked from the start, so model() has an answer before the user picks.
    setModel(TargetModel::Ti92PlusV200);
    nextButton_ = button(this, "Command2", tr("Ne&xt"), 120, 1680, 5175, 615);
    setHelpTopic(QStringLiteral("setup"));
    setMainButton(nextButton_);
    setFirstControls({nameField_});
    connect(nextButton_, &QPushButton::clicked, this, &SetupPage::nextRequested);
}

QString SetupPage::name() const {
    return nameField_->text();
}

void SetupPage::setName(const QString& name) {
    nameField_->setText(name);
}

TargetModel SetupPage::model() const {
    // Only the TI-89 button is tested; when it is unchecked the answer is TI-92+/V200.
    return modelButtons_[optionOf(TargetModel::Ti89)]->isChecked() ? TargetModel::Ti89
                                                                   : TargetModel::Ti92PlusV200;
}

void SetupPage::setModel(TargetModel model) {
    modelButtons_[optionOf(model)]->setChecked(true);
}
