#pragma once

#include <QKeySequence>
#include <QMenuBar>
#include <QPointer>

#include <vector>

class QAbstractButton;
class QUndoStack;
class UserDialogs;

// The menus above the wizard's pages: File, Edit, Calculator and Help. The pages stay the place
// of every command; an item that stands for a page's button presses that button, and is enabled
// exactly while the button is shown and enabled, so the menus never offer what the page would
// refuse. Such an item shows the button's Alt key. Undo, Redo and the calculator's actions are
// the window's and the pages' own actions, shown here.
//
// The bar finds the buttons and actions by their object names in window, which must hold its
// pages when the bar is made.
class WizardMenuBar : public QMenuBar {
    Q_OBJECT
public:
    // The window's own actions the bar shows, which work on every page.
    struct WindowActions {
        QAction* newDatabase;
        QAction* openDatabase;
    };
    WizardMenuBar(QWidget* window, QUndoStack& undoStack, UserDialogs& dialogs,
                  WindowActions actions);

    // Adds an entry to the Calculator menu, above "Cable and port…".
    void addCalculatorAction(QAction* action);

    // Reads every item's state from the pages again.
    void refresh();

signals:
    void createAsRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Mirror {
        QAction* action;
        QPointer<QAbstractButton> button;
    };
    // An item that presses the button called buttonName.
    // With standardKey, the item takes that key wherever the focus is in the window.
    QAction* mirror(QMenu* menu, const QString& text, const char* buttonName,
                    const char* objectName,
                    QKeySequence::StandardKey standardKey = QKeySequence::UnknownKey);
    // The window's page that is shown; nullptr between two.
    QWidget* shownPage() const;
    void refreshRecent();
    void refreshCalculator();
    void refreshUndo();

    QWidget* window_;
    QUndoStack& undoStack_;
    UserDialogs& dialogs_;
    std::vector<QWidget*> pages_;
    std::vector<Mirror> mirrors_;
    QMenu* fileMenu_;
    QMenu* editMenu_;
    QMenu* calculatorMenu_;
    QMenu* helpMenu_;
    QMenu* recentMenu_;
    QAction* createAction_;
    QAction* createAsAction_;
    QAction* exitAction_;
    QAction* undoAction_;
    QAction* redoAction_;
    // Shown, disabled, in place of a page's calculator action while the page shown has none.
    QAction* receiveStandIn_;
    QAction* sendStandIn_;
    QAction* receiveShown_ = nullptr;
    QAction* sendShown_ = nullptr;
    QAction* cableAction_;
    std::vector<QAction*> pageActions_; // added by addCalculatorAction, each on its page
    QAction* helpAction_;
    QAction* aboutAction_;
};
