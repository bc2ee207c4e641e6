#pragma once

#include "WizardPage.h"

class QMenu;
class QPushButton;
class QToolButton;

// The first page: start a new database, open one, or leave. A calculator file dropped on it is
// handed to the window to open, and so is one of the recent databases chosen from the arrow on
// "Open Database" or by its number key (1 to 8).
class StartPage : public WizardPage {
    Q_OBJECT
public:
    explicit StartPage(QWidget* parent);

    // A ".89y", ".9xy" or ".v2y" file, by its name.
    static bool isCalculatorFile(const QString& path);

    // Reads the recent databases from the settings again.
    void refreshRecent();
    const QStringList& recentDatabases() const { return recent_; }
    // The recent databases as the arrow drops them down, numbered; a menu can show its actions.
    const QMenu* recentMenu() const { return recentMenu_; }

signals:
    void newDatabaseRequested();
    void openRequested();
    void exitRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void openRecent(int index);

    QPushButton* newButton_;
    QPushButton* openButton_;
    QPushButton* exitButton_;
    QToolButton* recentButton_;
    QMenu* recentMenu_;
    QStringList recent_;
};
