#include "StartPage.h"

#include "PageWidgets.h"

#include <QPushButton>

StartPage::StartPage(QWidget* parent) : QFrame(parent) {
    using pagewidgets::button;
    newButton_ = button(this, "Command1_0", "New Database", 120, 240, 5175, 615);
    openButton_ = button(this, "Command1_1", "Open Database", 120, 960, 5175, 615);
    exitButton_ = button(this, "Command1_2", "Exit", 120, 1680, 5175, 615);
    connect(newButton_, &QPushButton::clicked, this, &StartPage::newDatabaseRequested);
    connect(openButton_, &QPushButton::clicked, this, &StartPage::openRequested);
    connect(exitButton_, &QPushButton::clicked, this, &StartPage::exitRequested);
}
