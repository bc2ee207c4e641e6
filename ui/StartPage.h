#pragma once

#include <QFrame>

class QPushButton;

// The first page: start a new database, open one, or leave.
class StartPage : public QFrame {
    Q_OBJECT
public:
    explicit StartPage(QWidget* parent);

signals:
    void newDatabaseRequested();
    void openRequested();
    void exitRequested();

private:
    QPushButton* newButton_;
    QPushButton* openButton_;
    QPushButton* exitButton_;
};
