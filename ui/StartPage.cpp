/*
 * Lays out the start page's three buttons and relays each click as its own signal. New Database
 * gets first focus, and the page accepts only dropped files that isCalculatorFile passes.
 */
#include "StartPage.h"

#include "CalcFile.h"
#include "PageWidgets.h"
#include "QtStrings.h"

#include <QFileInfo>

#include <QPushButton>

bool StartPage::isCalculatorFile(const QString& path) {
    // Only the name is looked at; the file is not opened.
    return CalcFile::modelOfName(toStdString(path)).has_value();
}

StartPage::StartPage(QWidget* parent) : WizardPage(parent) {
    using pagewidgets::button;
    newButton_ = button(this, "Command1_0", "&New Database", 120, 240, 5175, 615);
    openButton_ = button(this, "Command1_1", "&Open Database", 120, 960, 5175, 615);
    exitButton_ = button(this, "Command1_2", "E&xit", 120, 1680, 5175, 615);
    setFirstControls({newButton_});
    acceptDroppedFiles(&isCalculatorFile);
    connect(newButton_, &QPushButton::clicked, this, &StartPage::newDatabaseRequested);
    connect(openButton_, &QPushButton::clicked, this, &StartPage::openRequested);
    connect(exitButton_, &QPushButton::clicked, this, &StartPage::exitRequested);
}
