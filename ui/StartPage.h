#pragma once

#include <QFrame>

class Form3;
class QPushButton;

// Frame1(0): start a new database, open one, or leave.
class StartPage : public QFrame {
public:
    explicit StartPage(Form3& form);

    QPushButton* command1[3];

private:
    void onCommand1(int index);

    Form3& form_;
};
