#pragma once

#include "EditorPage.h"
#include "IconDatabase.h"
#include "LocalFileSystem.h"
#include "QProcessConverterRunner.h"

#include <QLockFile>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class DatabaseFileActions;
class EditorPage;
class ExplorerPage;
class PictureDrawer;
class QFrame;
class SetupPage;
class StartPage;
class SummaryPage;
class UserDialogs;

// The wizard's one window. It owns the database of the run from start-up to close, and five
// pages of one size stacked at one spot, one of them visible at a time. The pages never touch
// each other: they show what the window hands them and signal what the user asks for, and the
// window changes the database and tells the pages concerned.
class Form3 : public QWidget {
    Q_OBJECT
public:
    enum class Page { Start, Setup, Summary, Editor, Explorer };
    static constexpr int kPageCount = 5;

    // folder receives every scratch and calculator file and is the folder the window works in;
    // the converter is looked for in it unless converter names it. dialogs answers the boxes and
    // file dialogs; without it the window uses Qt's.
    explicit Form3(QString folder, UserDialogs* dialogs = nullptr, QString converter = {});
    ~Form3() override;

    // Shows target, then hides current.
    void showPage(Page target, Page current);

    const IconDatabase& database() const { return db_; }
    // False when another wizard works in the same folder: this one then leaves its files alone.
    bool ownsFolder() const { return ownsFolder_; }

    // Opens a calculator file as "Open Database" does with the file the user picked.
    bool openDatabaseFile(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QFrame* page(Page p) const { return pages_[static_cast<std::size_t>(p)]; }
    void startUp();
    void shutDown();
    void enterWorkingFolder();
    // The model's marks on every page, then the summary fields, the count last.
    void showDatabaseSummary();

    void newDatabase();
    void nextFromSetup();
    void readDatabaseFile(const QString& path);
    void createDatabaseFile();
    void addIcon();
    void explore();
    void confirmEdit(const EditorPage::EditedIcon& icon);
    void cancelEdit();
    void finishExploring();
    void deleteEntry(int k);
    void modifyEntry(int k);
    void sortEntries();

    QString folder_;
    IconDatabase db_;
    QLockFile folderLock_;
    bool ownsFolder_ = false;
    std::unique_ptr<UserDialogs> ownDialogs_;
    UserDialogs* dialogs_;
    LocalFileSystem files_;
    QProcessConverterRunner runner_;
    std::unique_ptr<DatabaseFileActions> actions_;
    std::unique_ptr<PictureDrawer> drawer_;
    StartPage* startPage_;
    SetupPage* setupPage_;
    SummaryPage* summaryPage_;
    EditorPage* editorPage_;
    ExplorerPage* explorerPage_;
    std::array<QFrame*, kPageCount> pages_;
};
