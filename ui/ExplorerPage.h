#pragma once

#include <QFrame>

class DropDownList;
class IconCanvasWidget;
class IconDatabase;
class PictureDrawer;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Walks through the entries by number or by name, shows the current one's comment and picture,
// and asks the window to delete, modify or sort. The two lists always hold the entries in
// order; picking in one selects the same entry in the other.
class ExplorerPage : public QFrame {
    Q_OBJECT
public:
    ExplorerPage(QWidget* parent, const IconDatabase& db, const PictureDrawer& drawer);

    // Appends entries from number first to the last one to both lists; selections stay.
    void appendEntries(int first);
    // Rewrites the name of entry k in the name list.
    void renameEntry(int k);
    // The entry whose number is selected; 0 when none is.
    int currentEntry() const;
    // Selects entry 1 in both lists, as "Explore" opens the page.
    void selectFirstEntry();
    // Shows the entry whose number is selected, and selects its name.
    void showEntryByNumber();
    // After the current entry was deleted: both lists anew, entry 1 current, or "Done" when
    // none is left.
    void entryDeleted();
    // After the entries were sorted: the names anew, entry 1 current.
    void entriesSorted();
    void setCommentCaption(const QString& caption);

signals:
    void doneRequested();
    void deleteRequested(int k);
    void modifyRequested(int k);
    void sortRequested();

private:
    void showEntryByName();
    void showEntry(int k);
    void refillLists();
    bool isEntry(int k) const;

    const IconDatabase& db_;
    const PictureDrawer& drawer_;
    QLabel* headingLabel_;
    QLabel* numberLabel_;
    QLabel* nameLabel_;
    QLabel* commentLabel_;
    QComboBox* numberBox_;
    QComboBox* nameBox_;
    DropDownList* numberList_; // the selection semantics over numberBox_
    DropDownList* nameList_;   // and over nameBox_
    QLineEdit* commentField_;
    QPushButton* sortButton_;
    QPushButton* deleteButton_;
    QPushButton* modifyButton_;
    QPushButton* doneButton_;
    QFrame* pictureFrame_;
    IconCanvasWidget* previewBox_;
    int shownEntry_ = 0; // the entry last shown
};
