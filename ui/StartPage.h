#pragma once

#include "WizardPage.h"

class QPushButton;

// The first page: start a new database, open one, or leave. A calculator file dropped on it is
// handed to the window to open.
class StartPage : public WizardPage {
    Q_OBJECT
public:
    explicit StartPage(QWidget* parent);

    // A ".89y", ".9xy" or ".v2y" file, by its name.
    static bool isCalculatorFile(const QString& path);

signals:
    void newDatabaseRequested();
    void openRequested();
    void exitRequested();

private:
    QPushButton* newButton_;
    QPushButton* openButton_;
    QPushButton* exitButton_;
};
