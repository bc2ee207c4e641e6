#pragma once

#include "WizardPage.h"

#include <functional>
#include <vector>

class DropDownList;
class EntryNumberModel;
class IconCanvasWidget;
class IconDatabase;
class IconDocument;
class IconFilterModel;
class IconGridModel;
class IconGridView;
class IconMagnifier;
class PictureDrawer;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Walks through the entries by number or by name, shows the current one's comment and picture,
// and asks the window to delete, modify or sort. The two lists always hold the entries in
// order; picking in one selects the same entry in the other. Both lists and the grid are views
// of the document's one model of entries (the index list and the grid through proxies), so
// every change reaches them as the model tells it. While the document changes, the selections
// hold; after it, the window says which entry to show. Enter and Escape press "Done".
//
// Below these controls, a grid shows every icon with its name (IconGridView over
// IconGridModel): picking an icon there is picking its number in the index list, the grid
// follows whatever entry the lists show, and an icon dragged to another place asks the window
// to move it. The page can grow, and the grid with it; a filter box narrows the grid and both
// lists to the icons whose name or comment holds its text (no icon is dragged while it does).
// A row of a list is then no longer entry row + 1: the page maps through the filter, and reads
// an entry from a list's row only, never from its text.
class ExplorerPage : public WizardPage {
    Q_OBJECT
public:
    // The page's size: as wide as the other pages, and taller by the grid below the controls
    // (which keep the other pages' 5415 x 2415 twips). Below rather than beside: at a large
    // desktop font a wider window would no longer fit the screen.
    static constexpr int kWidthTwips = 5415;
    static constexpr int kHeightTwips = 5475;

    ExplorerPage(QWidget* parent, IconDocument& document, const PictureDrawer& drawer);

    // The entry whose number is selected; 0 when none is.
    int currentEntry() const;
    // Selects entry 1 in both lists, as "Explore" opens the page.
    void selectFirstEntry();
    // Shows the entry whose number is selected, and selects its name.
    void showEntryByNumber();
    // After a change of the document: while the page shows, entry k is current and shown anew
    // (the last when there are fewer), or "Done" is pressed when none is left.
    void showAfterChange(int k);
    void setCommentCaption(const QString& caption);
    // Narrows the grid and the lists to the icons whose name or comment contains text; empty
    // shows them all. The entry shown stays when it matches; otherwise the first match is shown.
    void filterGrid(const QString& text);

    // Actions that press "Modify", "Delete" and "Sort", for the menus (see buttonAction).
    QAction* modifyAction() const { return modifyAction_; }
    QAction* deleteAction() const { return deleteAction_; }
    QAction* sortAction() const { return sortAction_; }
    // The actions on the icons picked in the grid, for the Edit menu; the grid's context menu
    // and its keys (Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+D, Delete) offer them too. They work
    // while the page shows.
    std::vector<QAction*> pickActions() const;
    // Adds action to the end of the grid's context menu (the window's own actions on the picks).
    void addGridAction(QAction* action);

    // The entries picked in the grid (Ctrl and Shift clicks, Ctrl+A, Shift and the arrows),
    // ascending; the entry shown when none is.
    std::vector<int> pickedEntries() const;
    // Picks the entries in the grid, entry current staying the one shown.
    void pickEntries(const std::vector<int>& entries);

    enum class Order { CommentAToZ, NameZToA, CommentZToA };

signals:
    void doneRequested();
    void deleteRequested(int k);
    void modifyRequested(int k);
    void sortRequested();
    // An icon dragged in the grid from the place of entry from to that of entry to.
    void moveRequested(int from, int to);
    // Several icons dragged together, to close up before entry before (the count + 1 past the
    // last).
    void movePickedRequested(const std::vector<int>& entries, int before);
    // Delete (the key or the button) of several picked icons.
    void deletePickedRequested(const std::vector<int>& entries);
    void copyRequested(const std::vector<int>& entries);
    void cutRequested(const std::vector<int>& entries);
    // The clipboard's icons to go in as entries from k on: after the last one picked.
    void pasteRequested(int k);
    void duplicateRequested(const std::vector<int>& entries);
    void reorderRequested(ExplorerPage::Order order);
    void exportRequested(const std::vector<int>& entries);

protected:
    // The controls keep their places; the grid takes whatever room the page is given.
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildWidgets();
    void buildPickActions();
    // The actions on the picks work while the page shows.
    void enablePickActions(bool enabled);
    // The Delete button and key: the picked icons, one or several.
    void deletePicked();
    void connectWidgets();
    // While the document changes, the boxes and the grid move their current rows by themselves:
    // those moves are no picks. After the change the lists select what they selected before
    // when it is still there, none otherwise.
    void holdSelection();
    void releaseSelection();
    // The grid's current icon picks its entry, through the filter when one is on.
    void followGridSelection();
    void showEntryByName();
    void showEntry(int k);
    bool isEntry(int k) const;
    void magnify();
    // Selects entry k in the grid and scrolls to it, without picking it again.
    void showInGrid(int k);
    // The entry at row of a list, through its filter when one is on; 0 for no row.
    int entryInList(const QComboBox* box, int row) const;
    // The row of a list that holds entry k; -1 when the filter hides it.
    int rowInList(const QComboBox* box, int k) const;
    // Puts the lists over their filters while text is not empty, over the models themselves
    // otherwise, and selects entry k in them where they hold it; raises nothing.
    void filterLists(const QString& text, int k);
    // Delete and Modify act on the entry picked in the index list, and only then.
    void updateEntryButtons();
    // Runs change, which changes the grid's rows, without taking the grid's moves for picks.
    void changeGrid(const std::function<void()>& change);

    IconDocument& document_;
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
    EntryNumberModel* numberModel_;
    IconFilterModel* numberFilter_; // over numberModel_, a source only while the filter is on
    IconFilterModel* nameFilter_;   // over the entries, the same
    IconMagnifier* magnifier_;
    QLineEdit* commentField_;
    QPushButton* sortButton_;
    QPushButton* deleteButton_;
    QPushButton* modifyButton_;
    QPushButton* doneButton_;
    QAction* modifyAction_;
    QAction* deleteAction_;
    QAction* sortAction_;
    QAction* selectAllAction_;
    QAction* copyAction_;
    QAction* cutAction_;
    QAction* pasteAction_;
    QAction* duplicateAction_;
    QAction* deletePickedAction_;
    QAction* sortByCommentAction_;
    QAction* sortNameZToAAction_;
    QAction* sortCommentZToAAction_;
    QAction* exportAction_;
    QFrame* pictureFrame_;
    IconCanvasWidget* previewBox_;
    QLabel* gridLabel_;
    IconGridView* grid_;
    IconGridModel* gridModel_;
    IconFilterModel* filterModel_;
    QLineEdit* filterField_;
    int shownEntry_ = 0;     // the entry last shown
    bool gridQuiet_ = false; // set while code moves the grid's current icon
    bool holding_ = false;   // set while the document changes
};
