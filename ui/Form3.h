#pragma once

#include "DatabaseView.h"
#include "IconDatabase.h"
#include "QProcessConverterRunner.h"
#include "UserDialogs.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <string>

class IconCanvasWidget;
class QImageIconCanvas;
class StartPage;
class SetupPage;
class SummaryPage;
class EditorPage;
class ExplorerPage;

// The wizard's one window. It owns the database of the run from start-up to close, and five
// pages of one size stacked at one spot, one of them visible at a time.
class Form3 : public QWidget, private DatabaseView {
    Q_OBJECT
public:
    enum class Page { Start = 0, Setup = 1, Summary = 2, Editor = 3, Explorer = 4 };

    // programDir holds the converter and receives every scratch and calculator file. dialogs
    // answers the boxes and file dialogs; without it the window uses Qt's.
    explicit Form3(QString programDir, UserDialogs* dialogs = nullptr);
    ~Form3() override;

    // Shows target, then hides current.
    void showPage(Page target, Page current);

    IconDatabase& database() { return db_; }
    UserDialogs& dialogs() { return *dialogs_; }
    const QString& programDir() const { return programDir_; }
    // The editor's picture box, which the writer and the reader draw on as well.
    QImageIconCanvas& canvas();

    void enterProgramDirectory();
    // An entry's picture file as a path to open: relative names resolve in the program folder.
    QString picturePath(const std::string& iconFile) const;

    // Draws an entry's picture file in a picture box; tells the user when it cannot be drawn.
    bool drawPicture(IconCanvasWidget* box, const std::string& iconFile);

    void createDatabaseFile();
    void readDatabaseFile();

    StartPage* startPage() const { return startPage_; }
    SetupPage* setupPage() const { return setupPage_; }
    SummaryPage* summaryPage() const { return summaryPage_; }
    EditorPage* editorPage() const { return editorPage_; }
    ExplorerPage* explorerPage() const { return explorerPage_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* page(Page p) const;
    void startUp();
    void shutDown();

    // What the reader writes in the window.
    void showDatabaseName(const std::string& dbName) override;
    void appendToLists(int number, const std::string& name) override;
    void showSummaryPage() override;
    void showSummary(const IconDatabase& db) override;

    QString programDir_;
    IconDatabase db_;
    std::unique_ptr<UserDialogs> ownDialogs_;
    UserDialogs* dialogs_;
    QProcessConverterRunner runner_;
    StartPage* startPage_;
    SetupPage* setupPage_;
    SummaryPage* summaryPage_;
    EditorPage* editorPage_;
    ExplorerPage* explorerPage_;
};
