#pragma once

#include "ConverterRunner.h"
#include "EditorPage.h"
#include "FileSystem.h"
#include "FolderLock.h"
#include "IconDocument.h"
#include "RecoveryCopy.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class DatabaseCommand;
class DatabaseFileActions;
class EditorPage;
class ExplorerEdits;
class ExplorerPage;
class IconSheetActions;
class PictureDrawer;
class QAction;
class QUndoStack;
class SetupPage;
class StartPage;
class SummaryPage;
class UserDialogs;
class WizardMenuBar;
class WizardPage;
class WorkingFolderLine;

// The wizard's one window. It owns the database of the run from start-up to close, and five
// pages stacked at one spot, one of them visible at a time and the window at its size (the
// explorer is taller than the others by its grid of all icons, and can grow), with the menu
// bar above the pages and the working folder's line below them. The pages never touch each
// other: they show what the window hands them and signal what the user asks for.
//
// The database lives in an IconDocument. Every change of the entries (add, modify, delete, sort,
// open, merge, receive, dropped pictures, an icon moved in the explorer's grid, comments
// shortened for "Create!") is a command the window builds and pushes on the document's undo
// stack, which makes it; after it and after each undo or redo the document says which entry to
// show, and the window shows it on every page (showChange). Ctrl+Z and Ctrl+Shift+Z undo and
// redo on the summary and explorer pages. The window asks before it closes on changes "Create!"
// has not written.
class WizardWindow : public QWidget {
    Q_OBJECT
public:
    enum class Page { Start, Setup, Summary, Editor, Explorer };
    static constexpr int kPageCount = 5;

    // folder receives the calculator files and is the folder the window works in; scratch keeps
    // the scratch files, the parked file and the folder's lock (the same folder when empty). The
    // converter is looked for in folder unless converter names it. dialogs answers the boxes
    // and file dialogs; without it the window uses Qt's.
    // files and runner are the seams of "Create!"; without them the window uses the real ones.
    explicit WizardWindow(QString folder, UserDialogs* dialogs = nullptr, QString converter = {},
                          QString scratch = {}, FileSystem* files = nullptr,
                          ConverterRunner* runner = nullptr);
    ~WizardWindow() override;

    // Shows target, then hides current; the window takes target's size.
    void showPage(Page target, Page current);

    const IconDatabase& database() const { return document_->database(); }
    IconDocument& document() { return *document_; }
    // False when another wizard works in the same folder, or its lock cannot be written: this
    // one then leaves its files alone.
    bool ownsFolder() const { return ownsFolder_; }

    // Reads a calculator file as a drop on the page shown does: opened on the start page,
    // merged on the others.
    bool openDatabaseFile(const QString& path);
    // The page shown.
    Page currentPage() const { return current_; }

    // Changes to the entries since start-up, the opened file, or the last "Create!".
    bool hasUnsavedChanges() const;
    // Whether the end of the run (a signal, a logout) could not write unwritten changes to the
    // recovery copy; said on standard error then, and the program's status says so too.
    bool changesLostAtEnd() const { return changesLostAtEnd_; }
    QUndoStack& undoStack() { return document_->undoStack(); }
    // "Icons for the calculator's programs…", for a menu; it works while the summary is shown.
    QAction* programIconsAction() const { return programIconsAction_; }

public slots:
    // Asks for the calculator's programs and adds an icon for each one chosen, as one change.
    void addProgramIcons();

    // For a signal (SIGTERM, Ctrl+C): stops a converter under way, keeps unwritten changes in
    // the recovery copy and leaves the folder as a close does, asking nothing, whatever box is
    // up. The program ends right after.
    void endAtOnce();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    WizardPage* page(Page p) const { return pages_[static_cast<std::size_t>(p)]; }
    const IconDatabase& db() const { return document_->database(); }
    void buildPages();
    void buildUndoActions();
    void buildFileActions();
    // Hands the menu bar the window's and the pages' actions.
    void buildMenuBar();
    void connectPages();
    // The explorer's actions on several icons, each made by ExplorerEdits.
    void connectExplorerEdits();
    void startUp();
    void shutDown();
    // The one point every change of the database passes: it keeps the recovery copy current.
    void databaseChanged();
    // Offers the copy a run left behind with unwritten changes, and restores it on request.
    void offerRecovery();
    void restore(const RecoveryCopy::Recovered& copy);
    // The window's size for p: the page's, one pixel in from the client area's corner. A window
    // that grows stays on its screen.
    void fitTo(const WizardPage* p);
    // The size the window grew to on the explorer, kept for its next showing and the next run.
    void keepExplorerSize();
    // The model's marks on every page, then the summary fields, the count last.
    void showDatabaseSummary();

    void newDatabase();
    void nextFromSetup();
    // Opened on the start page, merged on the others.
    void readDatabaseFile(const QString& path);
    // Puts the calculator file at path (asked for when empty) in the database's place, after
    // asking what becomes of unwritten changes.
    void openDatabase(const QString& path);
    void mergeDatabase(const QString& path);
    // Whether another database may take this one's place: asks when changes are unwritten, and
    // writes them first on request. False when the user cancels or they could not be written.
    bool mayReplaceDatabase();
    // Opens the first database file among paths dropped on a page that takes no pictures.
    void openDroppedDatabase(const QStringList& paths);
    // "Database Wizard for Kestrane - games.89y *": the file the database is written to, and a
    // mark while changes are unwritten.
    void updateTitle();
    // "Create!" into the working folder, or "Create as…" into a file the user chooses.
    enum class Target { WorkingFolder, ChosenFile };
    void createDatabaseFile(Target target);
    // The menu bar above the pages, the pages' area, the folder's line below, at the window's size.
    void layOutParts();
    void addIcon();
    void explore();
    void confirmEdit(const EditorPage::EditedIcon& icon);
    void cancelEdit();
    void finishExploring();
    void deleteEntry(int k);
    void modifyEntry(int k);
    void sortEntries();
    void moveEntry(int from, int to);
    void dropOnSummary(const QStringList& paths);
    // Receives a database and opens it (start page) or merges it (summary page).
    void receiveFromCalculator();
    // Sends the database's file, made first by "Create!" when changes are not written yet.
    void sendToCalculator();
    void addPictures(const QStringList& paths);

    // Makes the change through the undo stack, which owns the command from then on.
    void push(DatabaseCommand* command);
    // Every page shown anew after a change, its undo or its redo; entry k current on the explorer.
    void showChange(int k);
    // Comments longer than the model holds, listed before "Create!": shortened to the limit as
    // one undoable change, or "Create!" goes back. False when it goes back.
    bool commentsFit();
    bool undoAllowed() const;
    // Qt draws the focus only once Tab was pressed, and forgets that on activation; the wizard
    // shows it always.
    void showFocus();
    // Says so when the change took the payload past one calculator file.
    void warnIfTooLarge(std::size_t bytesBefore);

    QString folder_;
    QString scratch_;
    Page current_ = Page::Start;
    // Set by New Database: the setup page's "Next" then gives the new database its start, where
    // otherwise it changes the name and the model as one undoable step.
    bool setupStartsDatabase_ = false;
    IconDocument* document_;
    FolderLock folderLock_;
    bool ownsFolder_ = false;
    std::unique_ptr<RecoveryCopy> recovery_; // while the folder is this window's
    bool changesDiscarded_ = false;          // closed without creating, on the user's word
    bool changesLostAtEnd_ = false;
    std::unique_ptr<UserDialogs> ownDialogs_;
    UserDialogs* dialogs_;
    FileSystem* files_;
    ConverterRunner* runner_;
    std::unique_ptr<FileSystem> ownFiles_;
    std::unique_ptr<ConverterRunner> ownRunner_;
    std::unique_ptr<DatabaseFileActions> actions_;
    std::unique_ptr<PictureDrawer> drawer_;
    std::unique_ptr<ExplorerEdits> explorerEdits_;
    QSize explorerSize_; // invalid until the explorer grew
    StartPage* startPage_;
    SetupPage* setupPage_;
    SummaryPage* summaryPage_;
    EditorPage* editorPage_;
    ExplorerPage* explorerPage_;
    std::array<WizardPage*, kPageCount> pages_;
    QWidget* pageArea_; // the pages' parent, between the menu bar and the folder's line
    WizardMenuBar* menuBar_;
    IconSheetActions* sheetActions_ = nullptr;
    WorkingFolderLine* folderLine_;
    QAction* newAction_;
    QAction* openAction_;
    QAction* undoAction_;
    QAction* redoAction_;
    QAction* programIconsAction_;
    QAction* startReceive_;
    QAction* summaryReceive_;
    QAction* summarySend_;
};
