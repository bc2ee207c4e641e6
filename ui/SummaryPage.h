#pragma once

#include <QFrame>

class IconDatabase;
class QLabel;
class QLineEdit;
class QPushButton;

// The database's name, type and number of icons, and the main commands. "Explore" is enabled
// exactly while the count shown is not 0.
class SummaryPage : public QFrame {
    Q_OBJECT
public:
    explicit SummaryPage(QWidget* parent);

    // Name, type and count, the count last.
    void showDatabase(const IconDatabase& db);
    void showCount(int count);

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
};
