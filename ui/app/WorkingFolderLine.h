#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class UserDialogs;

// A line below the pages that says where "Create!" writes, the path cut in its middle when it
// is longer than the line (whole in the tooltip), and opens that folder in the desktop's file
// manager.
class WorkingFolderLine : public QWidget {
    Q_OBJECT
public:
    WorkingFolderLine(QWidget* parent, QString folder, UserDialogs& dialogs);

    const QString& folder() const { return folder_; }
    // The path as the line shows it now.
    QString shownPath() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showPath();

    QString folder_;
    QLabel* caption_;
    QLabel* path_;
    QPushButton* openButton_;
};
