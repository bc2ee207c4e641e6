#pragma once

#include <QFrame>

class Form3;
class IconDatabase;
class QLabel;
class QLineEdit;
class QPushButton;

// Frame1(2): the database's name, type and size, and the main commands.
class SummaryPage : public QFrame {
public:
    explicit SummaryPage(Form3& form);

    // Name, type and count in the three fields, the count last.
    void showFields(const IconDatabase& db);
    // The fields, and the setup's option button and the comment captions of the model.
    void showDatabase(const IconDatabase& db);

    QLabel* label3;
    QLabel* label4;
    QLabel* label5;
    QLabel* label6;
    QLineEdit* text2[3];
    QPushButton* command3[5];

private:
    void onText2Changed();
    void onCommand3(int index);

    Form3& form_;
};
