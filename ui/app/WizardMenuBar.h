#pragma once

#include <QMenuBar>

#include <cstddef>
#include <vector>

class QUndoStack;
class UserDialogs;
class WizardPage;

// The menus above the wizard's pages: File, Edit, Calculator and Help. The window and the pages
// own every action the bar shows and hand them to it; the bar lays them out, gives the pages'
// button actions their menu texts, and enables, from the page the window says is shown, those
// that work on one page only. An item that stands for a
// page's button is the page's action for it (WizardPage::buttonAction), which keeps itself
// enabled with its button, so the menus never offer what the page would refuse.
class WizardMenuBar : public QMenuBar {
    Q_OBJECT
public:
    // What one page gives the menus.
    struct PageActions {
        const WizardPage* page = nullptr; // F1 opens its help topic
        // Its calculator actions; stand-ins show, disabled, where it has none.
        QAction* send = nullptr;
        QAction* receive = nullptr;
        // Further entries of the Calculator menu, enabled while the page is shown.
        std::vector<QAction*> calculator;
        // Undo and Redo work on it; the other pages hold typing of their own.
        bool undoable = false;
    };
    // Everything the bar shows, held by the window and its pages.
    struct WindowActions {
        // The window's, which work on every page.
        QAction* newDatabase;
        QAction* openDatabase;
        QAction* undo;
        QAction* redo;
        // The start page's list of recent databases, whose items File > Recent shows.
        const QMenu* recent;
        // The pages' buttons.
        QAction* merge;
        QAction* create;
        QAction* addIcon;
        QAction* modify;
        QAction* deleteEntry;
        QAction* sort;
        // The explorer's actions on the icons picked in its grid, below those.
        std::vector<QAction*> explorerPicks = {};
        // In the window's order of pages, as showPage counts them.
        std::vector<PageActions> pages;
    };
    WizardMenuBar(QWidget* window, QUndoStack& undoStack, UserDialogs& dialogs,
                  WindowActions actions);

    // Adds an entry to the Calculator menu, above "Cable and port…".
    void addCalculatorAction(QAction* action);
    // Adds entries to the File menu, below "Merge…".
    void addFileActions(const QList<QAction*>& actions);

    // The window says which of its pages it shows, on every change.
    void showPage(std::size_t index);

    // Reads the recent databases and the undo stack's state again.
    void refresh();

signals:
    void createAsRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void refreshRecent();
    void refreshCalculator();
    void refreshUndo();

    QWidget* window_;
    QUndoStack& undoStack_;
    UserDialogs& dialogs_;
    WindowActions actions_;
    std::size_t shown_ = 0;
    QMenu* fileMenu_;
    QMenu* editMenu_;
    QMenu* calculatorMenu_;
    QMenu* helpMenu_;
    QMenu* recentMenu_;
    QAction* fileActionsEnd_; // the separator below Merge
    QAction* createAsAction_;
    QAction* exitAction_;
    // Shown, disabled, in place of a page's calculator action while the page shown has none.
    QAction* receiveStandIn_;
    QAction* sendStandIn_;
    QAction* receiveShown_ = nullptr;
    QAction* sendShown_ = nullptr;
    QAction* cableAction_;
    QAction* helpAction_;
    QAction* aboutAction_;
};
