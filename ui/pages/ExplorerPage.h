#pragma once

#include "WizardPage.h"

#include <functional>

class DropDownList;
class EntryListModel;
class IconCanvasWidget;
class IconDatabase;
class IconFilterModel;
class IconGridModel;
class IconGridView;
class IconMagnifier;
class PictureDrawer;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Walks through the entries by number or by name, shows the current one's comment and picture,
// and asks the window to delete, modify or sort. The two lists always hold the entries in
// order; picking in one selects the same entry in the other. The lists read their rows from the
// database (EntryListModel), so every change reaches them as one model update. Enter and Escape
// press "Done".
//
// Below these controls, a grid shows every icon with its name (IconGridView over
// IconGridModel): picking an icon there is picking its number in the index list, the grid
// follows whatever entry the lists show, and an icon dragged to another place asks the window
// to move it. The page can grow, and the grid with it; a filter box narrows the grid to the
// icons whose name or comment holds its text (no icon is dragged while it does).
class ExplorerPage : public WizardPage {
    Q_OBJECT
public:
    // The page's size: as wide as the other pages, and taller by the grid below the controls
    // (which keep the other pages' 5415 x 2415 twips). Below rather than beside: at a large
    // desktop font a wider window would no longer fit the screen.
    static constexpr int kWidthTwips = 5415;
    static constexpr int kHeightTwips = 5475;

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
    // After entry k was deleted: its rows gone from both lists, entry 1 current, or "Done" when
    // none is left.
    void entryDeleted(int k);
    // After the entries were sorted: the names anew, entry 1 current.
    void entriesSorted();
    // After any other change of the entries (an undo, a redo): both lists anew; while the page
    // shows, entry k is current (the last when there are fewer), or "Done" when none is left.
    void entriesReplaced(int k);
    // After the entry that was entry from became entry to: it is current.
    void entryMoved(int from, int to);
    void setCommentCaption(const QString& caption);
    // Narrows the grid to the icons whose name or comment contains text; empty shows them all.
    void filterGrid(const QString& text);

signals:
    void doneRequested();
    void deleteRequested(int k);
    void modifyRequested(int k);
    void sortRequested();
    // An icon dragged in the grid from the place of entry from to that of entry to.
    void moveRequested(int from, int to);

protected:
    // The controls keep their places; the grid takes whatever room the page is given.
    void resizeEvent(QResizeEvent* event) override;

private:
    // The grid's current icon picks its entry, through the filter when one is on.
    void followGridSelection();
    void showEntryByName();
    void showEntry(int k);
    bool isEntry(int k) const;
    void magnify();
    // Selects entry k in the grid and scrolls to it, without picking it again.
    void showInGrid(int k);
    // Runs change, which changes the grid's rows, without taking the grid's moves for picks.
    void changeGrid(const std::function<void()>& change);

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
    EntryListModel* numberModel_;
    EntryListModel* nameModel_;
    IconMagnifier* magnifier_;
    QLineEdit* commentField_;
    QPushButton* sortButton_;
    QPushButton* deleteButton_;
    QPushButton* modifyButton_;
    QPushButton* doneButton_;
    QFrame* pictureFrame_;
    IconCanvasWidget* previewBox_;
    QLabel* gridLabel_;
    IconGridView* grid_;
    IconGridModel* gridModel_;
    IconFilterModel* filterModel_;
    QLineEdit* filterField_;
    int shownEntry_ = 0;     // the entry last shown
    bool gridQuiet_ = false; // set while code moves the grid's current icon
};
