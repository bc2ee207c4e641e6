#pragma once

#include <QFrame>

#include <string>

class Form3;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Frame1(1): the database's name and its calculator.
class SetupPage : public QFrame {
public:
    explicit SetupPage(Form3& form);

    // Shows a database name in Text1.
    void setName(const std::string& dbName);

    QLabel* label2;
    QLabel* label1;
    QLineEdit* text1;
    QRadioButton* option1[2];
    QPushButton* command2;

private:
    void onNext();

    Form3& form_;
};
