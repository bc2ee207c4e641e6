/*
 * Builds the wizard's window, claims its working folder and routes every page signal to a handler.
 * Each handler changes the database first and then tells the pages concerned. Construction order
 * matters. The dialogs must exist before the file actions and the picture drawer, which hold them
 * by reference. The drawer must exist before the pages that draw with it, and the pages before
 * startUp places them. Only a wizard that got the folder lock restores parked files and cleans
 * scratch files, at start-up and again at close or quit.
 */
#include "Form3.h"

#include "ApplicationIcon.h"
#include "CalcFileLayout.h"
#include "DatabaseFileActions.h"
#include "EditorPage.h"
#include "ExplorerPage.h"
#include "PictureDrawer.h"
#include "QImageIconCanvas.h"
#include "QtStrings.h"
#include "QtUserDialogs.h"
#include "ScratchFiles.h"
#include "SetupPage.h"
#include "StartPage.h"
#include "SummaryPage.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

namespace {

// The page size in twips; twips() turns it into pixels for both the pages and the window.
constexpr int kPageWidthTwips = 5415;
constexpr int kPageHeightTwips = 2415;
constexpr int kPageOffset = 1; // pixels from the client area's corner
// In the working folder, and matched by no scratch pattern.
const char* const kLockFileName = ".ksicons-wizard.lock";

} // namespace

// folderLock_ is built from folder_, which it can use only because folder_ is declared before it.
Form3::Form3(QString folder, UserDialogs* dialogs, QString converter)
    : folder_(std::move(folder)), folderLock_(QDir(folder_).filePath(kLockFileName)),
      dialogs_(dialogs) {
    // Without given dialogs the window makes and owns Qt ones; dialogs_ points at whichever is
    // used.
    if (dialogs_ == nullptr) {
        ownDialogs_ = std::make_unique<QtUserDialogs>(this);
        dialogs_ = ownDialogs_.get();
    }
    // The default converter is ttbin2oth in the working folder.
    if (converter.isEmpty()) {
        converter = QDir(folder_).filePath(QStringLiteral("ttbin2oth"));
    }
    actions_ =
        std::make_unique<DatabaseFileActions>(db_, *dialogs_, files_, runner_, folder_, converter);
    drawer_ = std::make_unique<PictureDrawer>(folder_, *dialogs_);
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Database Wizard for Kestrane"));
    setWindowIcon(applicationIcon());
    // The flags give the window minimize and close buttons but no maximize button, which suits its
    // fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    startPage_ = new StartPage(this);
    setupPage_ = new SetupPage(this);
    summaryPage_ = new SummaryPage(this);
    editorPage_ = new EditorPage(this, db_, *dialogs_, *drawer_);
    explorerPage_ = new ExplorerPage(this, db_, *drawer_);
    // The order follows the Page enum, so page(p) indexes pages_ directly. Only Start, at index 0,
    // is visible at first.
    pages_ = {startPage_, setupPage_, summaryPage_, editorPage_, explorerPage_};
    for (int i = 0; i < kPageCount; ++i) {
        pages_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
        pages_[static_cast<std::size_t>(i)]->resize(twips(kPageWidthTwips),
                                                    twips(kPageHeightTwips));
        pages_[static_cast<std::size_t>(i)]->setVisible(i == 0);
    }

    connect(startPage_, &StartPage::newDatabaseRequested, this, &Form3::newDatabase);
    // An empty path makes the file actions ask the user for the file. Opening and merging share
    // this path.
    connect(startPage_, &StartPage::openRequested, this, [this] { readDatabaseFile({}); });
    connect(startPage_, &StartPage::exitRequested, this, &QWidget::close);
    connect(setupPage_, &SetupPage::nextRequested, this, &Form3::nextFromSetup);
    connect(summaryPage_, &SummaryPage::createRequested, this, &Form3::createDatabaseFile);
    connect(summaryPage_, &SummaryPage::changeRequested, this,
            [this] { showPage(Page::Setup, Page::Summary); });
    connect(summaryPage_, &SummaryPage::addRequested, this, &Form3::addIcon);
    connect(summaryPage_, &SummaryPage::exploreRequested, this, &Form3::explore);
    connect(summaryPage_, &SummaryPage::mergeRequested, this, [this] { readDatabaseFile({}); });
    connect(editorPage_, &EditorPage::confirmed, this, &Form3::confirmEdit);
    connect(editorPage_, &EditorPage::cancelRequested, this, &Form3::cancelEdit);
    connect(explorerPage_, &ExplorerPage::doneRequested, this, &Form3::finishExploring);
    connect(explorerPage_, &ExplorerPage::deleteRequested, this, &Form3::deleteEntry);
    connect(explorerPage_, &ExplorerPage::modifyRequested, this, &Form3::modifyEntry);
    connect(explorerPage_, &ExplorerPage::sortRequested, this, &Form3::sortEntries);

    startUp();
    connect(qApp, &QCoreApplication::aboutToQuit, this, &Form3::shutDown);
}

Form3::~Form3() = default;

void Form3::startUp() {
    // The window's size follows from the pages, which lie one pixel in from its corner.
    setFixedSize(twips(kPageWidthTwips) + 2 * kPageOffset,
                 twips(kPageHeightTwips) + 2 * kPageOffset);
    // The window is centred on the primary screen; without a screen it keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    enterWorkingFolder();
    // Two wizards in one folder would delete and overwrite each other's scratch files.
    folderLock_.setStaleLockTime(0);
    // A timeout of 0 means tryLock does not wait, so a lock held by another wizard fails at once.
    ownsFolder_ = folderLock_.tryLock(0);
    if (!ownsFolder_) {
        qint64 pid = 0;
        QString host, application;
        folderLock_.getLockInfo(&pid, &host, &application);
        dialogs_->message(QStringLiteral("Another Database Wizard (process %1) is working in %2.")
                                  .arg(pid)
                                  .arg(QDir::toNativeSeparators(folder_)) +
                              QLatin1Char('\n') +
                              QStringLiteral("Close it first, or work in another folder."),
                          UserDialogs::Icon::Critical);
    } else {
        // Any note from restoring parked files is shown before the scratch files are cleaned.
        if (const QString note = ScratchFiles::restoreParked(folder_); !note.isEmpty()) {
            dialogs_->message(note, UserDialogs::Icon::Information);
        }
        ScratchFiles::cleanup(folder_);
    }
    // The database is reset whether or not the folder was claimed.
    db_.reset();
    for (QFrame* p : pages_) {
        p->move(kPageOffset, kPageOffset);
    }
}

void Form3::shutDown() {
    // A wizard without the lock leaves the folder's files to the wizard that holds it.
    if (!ownsFolder_) {
        return;
    }
    enterWorkingFolder();
    ScratchFiles::cleanup(folder_);
}

void Form3::closeEvent(QCloseEvent* event) {
    shutDown();
    event->accept();
}

void Form3::showPage(Page target, Page current) {
    page(target)->show();
    page(current)->hide();
}

void Form3::enterWorkingFolder() {
    QDir::setCurrent(folder_);
}

void Form3::showDatabaseSummary() {
    const TargetModelTraits& traits = traitsOf(db_.targetModel);
    // The explorer copies the editor's caption, so both pages show the same comment caption.
    setupPage_->setModel(db_.targetModel);
    editorPage_->setCommentCaption(toQString(traits.commentCaption));
    explorerPage_->setCommentCaption(editorPage_->commentCaption());
    summaryPage_->showDatabase(db_);
}

void Form3::newDatabase() {
    // A new database is named like the variable the converter writes.
    setupPage_->setName(toQString(calcfile::kVariableName));
    db_.dbName = calcfile::kVariableName;
    showPage(Page::Setup, Page::Start);
}

void Form3::nextFromSetup() {
    db_.dbName = toStdString(setupPage_->name());
    db_.targetModel = setupPage_->model();
    showDatabaseSummary();
    showPage(Page::Summary, Page::Setup);
}

bool Form3::openDatabaseFile(const QString& path) {
    readDatabaseFile(path);
    // True when the file gave entries or the start page was left; an Appended outcome moves from
    // Start to Summary.
    return db_.entryCount() > 0 || !startPage_->isVisible();
}

void Form3::readDatabaseFile(const QString& path) {
    using Kind = DatabaseFileActions::ReadOutcome::Kind;
    const auto outcome = path.isEmpty() ? actions_->readDatabaseFile(editorPage_->canvas())
                                        : actions_->readDatabaseFile(path, editorPage_->canvas());
    // The file actions may draw on the editor's canvas, so it is refreshed whatever the outcome.
    editorPage_->refreshCanvas();
    // When the name was taken, db_.dbName now holds another name, and the setup page is brought in
    // line with it.
    if (outcome.nameTaken) {
        setupPage_->setName(toQString(db_.dbName));
    }
    // Only an Appended outcome changes the lists and the pages.
    if (outcome.kind != Kind::Appended) {
        return;
    }
    // New entries start at firstNew, so a merge adds to the explorer lists without refilling them.
    // After a merge from the summary, Start is already hidden and Summary stays shown.
    explorerPage_->appendEntries(outcome.firstNew);
    showPage(Page::Summary, Page::Start);
    showDatabaseSummary();
}

void Form3::createDatabaseFile() {
    actions_->createDatabaseFile(editorPage_->canvas());
    editorPage_->refreshCanvas();
}

void Form3::addIcon() {
    editorPage_->openForNewIcon();
    showPage(Page::Editor, Page::Summary);
}

void Form3::explore() {
    // Entry 1 is selected before the page appears, so it opens on entry 1.
    explorerPage_->selectFirstEntry();
    showPage(Page::Explorer, Page::Summary);
}

void Form3::confirmEdit(const EditorPage::EditedIcon& icon) {
    if (editorPage_->isAddMode()) {
        // addEntry gives the new entry's number, or nothing once the database holds kMaxEntries.
        const std::optional<int> n = db_.addEntry(icon.name, icon.comment, icon.iconFile);
        if (!n) {
            dialogs_->message(QStringLiteral("The database holds %1 icons, as many as it can.")
                                  .arg(IconDatabase::kMaxEntries),
                              UserDialogs::Icon::Critical);
            return;
        }
        summaryPage_->showDatabase(db_);
        // appendEntries from n adds just the new entry to both lists.
        explorerPage_->appendEntries(*n);
        showPage(Page::Summary, Page::Editor);
        return;
    }
    // Modify mode acts on the explorer's current entry; a number outside 1 to the entry count
    // changes nothing and the editor stays shown.
    const int k = explorerPage_->currentEntry();
    if (k < 1 || k > db_.entryCount()) {
        return;
    }
    db_.modifyEntry(k, icon.name, icon.comment, icon.iconFile);
    explorerPage_->renameEntry(k);
    showPage(Page::Explorer, Page::Editor);
    // This runs after the page is shown, so the explorer shows the changed comment and picture.
    explorerPage_->showEntryByNumber();
}

void Form3::cancelEdit() {
    showPage(editorPage_->isAddMode() ? Page::Summary : Page::Explorer, Page::Editor);
}

void Form3::finishExploring() {
    // Deletions on the explorer change the count, so the summary's count is written before it is
    // shown again.
    summaryPage_->showCount(db_.entryCount());
    showPage(Page::Summary, Page::Explorer);
}

void Form3::deleteEntry(int k) {
    // The database shrinks first; entryDeleted then rebuilds both lists from it.
    db_.deleteEntry(k);
    explorerPage_->entryDeleted();
}

void Form3::modifyEntry(int k) {
    // k comes from the explorer, which emits only numbers from 1 to the entry count.
    editorPage_->openForEntry(db_.entry(k));
    showPage(Page::Editor, Page::Explorer);
}

void Form3::sortEntries() {
    // The entries are sorted first, so entriesSorted reads the names in their new order.
    db_.sortByName();
    explorerPage_->entriesSorted();
}
