#pragma once

#include "WizardPage.h"

#include <cstddef>

class IconDatabase;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

// The database's name, type and number of icons, and the main commands. "Explore" is enabled
// exactly while the count shown is not 0. The count's tooltip tells how much of one calculator
// file the icons take. Pictures and calculator files dropped on it are handed to the window.
class SummaryPage : public WizardPage {
    Q_OBJECT
public:
    explicit SummaryPage(QWidget* parent);

    // Name, type and count, the count last.
    void showDatabase(const IconDatabase& db);
    // The count, and the payload's size in its tooltip.
    void showCount(int count, std::size_t payloadBytes);
    // "N icons, X of 65,511 bytes"
    static QString sizeText(int count, std::size_t payloadBytes);

    // Actions that press "Create!", "Merge" and "Add", for the menus (see buttonAction).
    QAction* createAction() const { return createAction_; }
    QAction* mergeAction() const { return mergeAction_; }
    QAction* addIconAction() const { return addIconAction_; }

signals:
    void createRequested();
    void changeRequested();
    void addRequested();
    void exploreRequested();
    void mergeRequested();

private:
    void updateExploreButton();

    QLabel* headingLabel_;
    QLabel* nameLabel_;
    QLabel* typeLabel_;
    QLabel* countLabel_;
    QLineEdit* nameField_;
    QLineEdit* typeField_;
    QLineEdit* countField_;
    QPushButton* exploreButton_;
    QPushButton* changeButton_;
    QPushButton* mergeButton_;
    QPushButton* addButton_;
    QPushButton* createButton_;
    QAction* createAction_;
    QAction* mergeAction_;
    QAction* addIconAction_;
};
