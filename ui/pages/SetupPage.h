#pragma once

#include "TargetModel.h"

#include "WizardPage.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The database's name and its calculator. What the user enters here is read by the window when
// "Next" is pressed; Enter presses it from anywhere on the page.
class SetupPage : public WizardPage {
    Q_OBJECT
public:
    explicit SetupPage(QWidget* parent);

    QString name() const;
    void setName(const QString& name);
    TargetModel model() const;
    void setModel(TargetModel model);

signals:
    void nextRequested();

private:
    QLabel* headingLabel_;
    QLabel* nameLabel_;
    QLineEdit* nameField_;
    QRadioButton* modelButtons_[2]; // indexed by optionOf()
    QPushButton* nextButton_;
};
