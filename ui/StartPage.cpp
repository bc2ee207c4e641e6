#include "StartPage.h"

#include "Form3.h"
#include "PageWidgets.h"
#include "SetupPage.h"

#include <QLineEdit>
#include <QPushButton>

StartPage::StartPage(Form3& form) : QFrame(&form), form_(form) {
    using pagewidgets::button;
    command1[0] = button(this, "Command1_0", "New Database", 120, 240, 5175, 615);
    command1[1] = button(this, "Command1_1", "Open Database", 120, 960, 5175, 615);
    command1[2] = button(this, "Command1_2", "Exit", 120, 1680, 5175, 615);
    for (int i = 0; i < 3; ++i) {
        connect(command1[i], &QPushButton::clicked, this, [this, i] { onCommand1(i); });
    }
}

void StartPage::onCommand1(int index) {
    switch (index) {
    case 0: // New Database
        form_.setupPage()->text1->setText(QStringLiteral("ksicons"));
        form_.database().dbName = "ksicons";
        form_.showPage(Form3::Page::Setup, Form3::Page::Start);
        break;
    case 1:
        form_.readDatabaseFile();
        break;
    default:
        form_.close(); // the close runs the shut-down
        break;
    }
}
