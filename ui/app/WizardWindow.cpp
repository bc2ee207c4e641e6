/*
 * Builds the wizard's window: five pages stacked in one page area, a menu bar above them and the
 * working-folder line below, and routes each page's requests to the database actions. Every change
 * to the database is a command pushed on the document's undo stack, and the stack's clean state
 * means "written by Create!", so the title mark, the recovery copy and the close and replace
 * questions all read it. The constructor creates the pages, then their actions, then the menu bar
 * that shows those actions, and only then sizes the window and takes the folder lock. showPage
 * switches pages and refits the window; shutDown keeps or removes the recovery copy and empties
 * the scratch folder.
 */
#include "WizardWindow.h"

#include "AppendEntriesCommand.h"
#include "ApplicationIcon.h"
#include "CalcCharset.h"
#include "CalcFileLayout.h"
#include "CalculatorActions.h"
#include "DatabaseFileActions.h"
#include "DatabasePropertiesCommand.h"
#include "DeleteEntryCommand.h"
#include "EditorPage.h"
#include "ExplorerEdits.h"
#include "ExplorerPage.h"
#include "IconFileReader.h"
#include "IconSheetActions.h"
#include "IconStudio.h"
#include "LocalFileSystem.h"
#include "Messages.h"
#include "ModelTexts.h"
#include "ModifyEntryCommand.h"
#include "MoveEntryCommand.h"
#include "Payload.h"
#include "PictureDrawer.h"
#include "ProgramIcons.h"
#include "QImageIconCanvas.h"
#include "QProcessConverterRunner.h"
#include "QtStrings.h"
#include "QtUserDialogs.h"
#include "ScratchFiles.h"
#include "SetupPage.h"
#include "ShortenCommentsCommand.h"
#include "SortEntriesCommand.h"
#include "StartPage.h"
#include "SummaryPage.h"
#include "Twips.h"
#include "UserSettings.h"
#include "WizardMenuBar.h"
#include "WorkingFolderLine.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QUndoStack>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>

namespace {

// A page's size in twips, turned into pixels by twips(); every page except the explorer keeps it.
constexpr int kPageWidthTwips = 5415;
constexpr int kPageHeightTwips = 2415;
constexpr int kPageOffset = 1; // pixels from the client area's corner

} // namespace

// Without a scratch folder the working folder serves as one; the folder lock is taken on the
// scratch folder.
WizardWindow::WizardWindow(QString folder, UserDialogs* dialogs, QString converter, QString scratch,
                           FileSystem* files, ConverterRunner* runner)
    : folder_(std::move(folder)), scratch_(scratch.isEmpty() ? folder_ : std::move(scratch)),
      document_(new IconDocument(this)), folderLock_(scratch_), dialogs_(dialogs), files_(files),
      runner_(runner) {
    // Each seam left null is replaced by a real one that this window owns, so the rest of the code
    // uses the pointer alone.
    if (dialogs_ == nullptr) {
        ownDialogs_ = std::make_unique<QtUserDialogs>(this, folder_);
        dialogs_ = ownDialogs_.get();
    }
    if (files_ == nullptr) {
        ownFiles_ = std::make_unique<LocalFileSystem>();
        files_ = ownFiles_.get();
    }
    if (runner_ == nullptr) {
        ownRunner_ = std::make_unique<QProcessConverterRunner>();
        runner_ = ownRunner_.get();
    }
    // The converter program is looked for in the working folder unless one was named.
    if (converter.isEmpty()) {
        converter = QDir(folder_).filePath(QStringLiteral("ttbin2oth"));
    }
    // Needs the dialogs, files and runner settled above, so it comes after the defaults.
    actions_ = std::make_unique<DatabaseFileActions>(db(), *dialogs_, *files_, *runner_, folder_,
                                                     converter, scratch_);
    drawer_ = std::make_unique<PictureDrawer>(scratch_, *dialogs_);
    explorerEdits_ =
        std::make_unique<ExplorerEdits>(*document_, *dialogs_, *files_, *drawer_, scratch_);
    // An invalid size here means the explorer was never grown past its smallest size (see
    // keepExplorerSize).
    explorerSize_ = usersettings::explorerSize();
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(Messages::windowTitle());
    setWindowIcon(applicationIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    // Order matters: connectPages creates the pages' calculator actions, and the program-icons
    // action is made next, both of which buildMenuBar hands to the menu bar.
    buildPages();
    buildUndoActions();
    buildFileActions();
    connectPages();
    programIconsAction_ = calculatoractions::addProgramIcons(summaryPage_);
    connect(programIconsAction_, &QAction::triggered, this, &WizardWindow::addProgramIcons);
    buildMenuBar();
    // Made after the menu bar: fitTo, called from startUp, adds the heights of both to the page's.
    folderLine_ = new WorkingFolderLine(this, folder_, *dialogs_);

    startUp();
    startPage_->focusFirstControl();
    // recovery_ exists only when startUp got the folder lock.
    if (recovery_) {
        offerRecovery();
    }
    // Ending by quit rather than by closing the window still keeps the recovery copy and cleans
    // the scratch folder.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &WizardWindow::shutDown);
}

void WizardWindow::buildPages() {
    pageArea_ = new QWidget(this);
    pageArea_->setObjectName(QStringLiteral("pageArea"));
    startPage_ = new StartPage(pageArea_);
    setupPage_ = new SetupPage(pageArea_);
    summaryPage_ = new SummaryPage(pageArea_);
    editorPage_ = new EditorPage(pageArea_, db(), *dialogs_, *drawer_, *files_);
    // Pictures read back from a database are saved through the same seam as everything else.
    editorPage_->canvas().setFileSystem(files_);
    explorerPage_ = new ExplorerPage(pageArea_, *document_, *drawer_);
    // The order of this array is the order of Page, which showPage and buildMenuBar turn into
    // indexes.
    pages_ = {startPage_, setupPage_, summaryPage_, editorPage_, explorerPage_};
    showFocus();
    // Only the start page (index 0) is shown and current at first.
    for (int i = 0; i < kPageCount; ++i) {
        pages_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
        pages_[static_cast<std::size_t>(i)]->resize(twips(kPageWidthTwips),
                                                    twips(kPageHeightTwips));
        pages_[static_cast<std::size_t>(i)]->setVisible(i == 0);
        pages_[static_cast<std::size_t>(i)]->setCurrent(i == 0);
    }
    // The explorer's grid of every icon makes that page larger.
    explorerPage_->resize(twips(ExplorerPage::kWidthTwips), twips(ExplorerPage::kHeightTwips));
}

// Added to the window so their keys work on every page; connectPages lets them act only where
// undoAllowed says.
void WizardWindow::buildUndoActions() {
    undoAction_ = new QAction(tr("Undo"), this);
    undoAction_->setObjectName(QStringLiteral("undoAction"));
    undoAction_->setShortcuts(QKeySequence::Undo);
    redoAction_ = new QAction(tr("Redo"), this);
    redoAction_->setObjectName(QStringLiteral("redoAction"));
    // Ctrl+Shift+Z and Ctrl+Y both redo.
    redoAction_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    addAction(undoAction_);
    addAction(redoAction_);
}

void WizardWindow::buildFileActions() {
    // On every page, with the desktop's keys, as the start page's buttons are there.
    newAction_ = new QAction(tr("&New Database"), this);
    newAction_->setObjectName(QStringLiteral("newMenuAction"));
    newAction_->setShortcuts(QKeySequence::New);
    connect(newAction_, &QAction::triggered, this, &WizardWindow::newDatabase);
    openAction_ = new QAction(tr("&Open Database…"), this);
    openAction_->setObjectName(QStringLiteral("openMenuAction"));
    openAction_->setShortcuts(QKeySequence::Open);
    connect(openAction_, &QAction::triggered, this, [this] { openDatabase({}); });
    addAction(newAction_);
    addAction(openAction_);
}

void WizardWindow::buildMenuBar() {
    // One entry per page in pages_ order, so the Page value indexes it; Summary and Explorer are
    // marked undoable, as undoAllowed allows.
    std::vector<WizardMenuBar::PageActions> pages;
    for (WizardPage* p : pages_) {
        pages.emplace_back().page = p;
    }
    WizardMenuBar::PageActions& start = pages[static_cast<std::size_t>(Page::Start)];
    start.receive = startReceive_;
    WizardMenuBar::PageActions& summary = pages[static_cast<std::size_t>(Page::Summary)];
    summary.send = summarySend_;
    summary.receive = summaryReceive_;
    summary.calculator = {programIconsAction_};
    summary.undoable = true;
    pages[static_cast<std::size_t>(Page::Explorer)].undoable = true;
    menuBar_ = new WizardMenuBar(this, undoStack(), *dialogs_,
                                 {.newDatabase = newAction_,
                                  .openDatabase = openAction_,
                                  .undo = undoAction_,
                                  .redo = redoAction_,
                                  .recent = startPage_->recentMenu(),
                                  .merge = summaryPage_->mergeAction(),
                                  .create = summaryPage_->createAction(),
                                  .addIcon = summaryPage_->addIconAction(),
                                  .modify = explorerPage_->modifyAction(),
                                  .deleteEntry = explorerPage_->deleteAction(),
                                  .sort = explorerPage_->sortAction(),
                                  .explorerPicks = explorerPage_->pickActions(),
                                  .pages = std::move(pages)});
    connect(menuBar_, &WizardMenuBar::createAsRequested, this,
            [this] { createDatabaseFile(Target::ChosenFile); });
    // Evaluated each time a sheet action runs, so it sees the explorer's picks at that moment.
    const auto picked = [this] { return explorerPage_->pickedEntries(); };
    sheetActions_ = new IconSheetActions({*document_, *dialogs_, *files_, folder_, scratch_,
                                          editorPage_->canvas(), this, picked,
                                          [this](DatabaseCommand* command) { push(command); }},
                                         this);
    // These land in the File menu below Merge.
    menuBar_->addFileActions({sheetActions_->exportAll(), sheetActions_->addFromSheet()});
    explorerPage_->addGridAction(sheetActions_->exportPicked());
}

void WizardWindow::connectPages() {
    // databaseChanged keeps the recovery copy in step with every undo, redo and write.
    connect(&undoStack(), &QUndoStack::indexChanged, this, &WizardWindow::databaseChanged);
    connect(&undoStack(), &QUndoStack::cleanChanged, this, &WizardWindow::databaseChanged);
    connect(&undoStack(), &QUndoStack::cleanChanged, this, &WizardWindow::updateTitle);
    // A file written by the actions makes the current state the clean one.
    actions_->setOnCreated([this] { undoStack().setClean(); });
    // The keys reach the window on every page; on the editor and setup pages they must leave the
    // database alone.
    connect(undoAction_, &QAction::triggered, this, [this] {
        if (undoAllowed()) {
            undoStack().undo();
        }
    });
    connect(redoAction_, &QAction::triggered, this, [this] {
        if (undoAllowed()) {
            undoStack().redo();
        }
    });
    // After the explorer's own connection, which lets its lists go first.
    connect(document_, &IconDocument::changed, this, &WizardWindow::showChange);
    connect(startPage_, &StartPage::newDatabaseRequested, this, &WizardWindow::newDatabase);
    connect(startPage_, &StartPage::openRequested, this, [this] { openDatabase({}); });
    connect(startPage_, &StartPage::exitRequested, this, &QWidget::close);
    connect(setupPage_, &SetupPage::nextRequested, this, &WizardWindow::nextFromSetup);
    connect(summaryPage_, &SummaryPage::createRequested, this,
            [this] { createDatabaseFile(Target::WorkingFolder); });
    connect(summaryPage_, &SummaryPage::changeRequested, this,
            [this] { showPage(Page::Setup, Page::Summary); });
    connect(summaryPage_, &SummaryPage::addRequested, this, &WizardWindow::addIcon);
    connect(summaryPage_, &SummaryPage::exploreRequested, this, &WizardWindow::explore);
    connect(summaryPage_, &SummaryPage::mergeRequested, this, [this] { mergeDatabase({}); });
    connect(editorPage_, &EditorPage::confirmed, this, &WizardWindow::confirmEdit);
    connect(editorPage_, &EditorPage::cancelRequested, this, &WizardWindow::cancelEdit);
    connect(explorerPage_, &ExplorerPage::doneRequested, this, &WizardWindow::finishExploring);
    connect(explorerPage_, &ExplorerPage::deleteRequested, this, &WizardWindow::deleteEntry);
    connect(explorerPage_, &ExplorerPage::modifyRequested, this, &WizardWindow::modifyEntry);
    connect(explorerPage_, &ExplorerPage::sortRequested, this, &WizardWindow::sortEntries);
    connect(explorerPage_, &ExplorerPage::moveRequested, this, &WizardWindow::moveEntry);
    connectExplorerEdits();
    // A recent database, chosen on the start page or in the menu from any page, comes as a drop.
    connect(startPage_, &WizardPage::filesDropped, this,
            [this](const QStringList& paths) { openDatabase(paths.constFirst()); });
    // Setup and explorer accept calculator files only, and open the first such file among those
    // dropped.
    for (WizardPage* p :
         {static_cast<WizardPage*>(setupPage_), static_cast<WizardPage*>(explorerPage_)}) {
        p->acceptDroppedFiles(&StartPage::isCalculatorFile);
        connect(p, &WizardPage::filesDropped, this, &WizardWindow::openDroppedDatabase);
    }
    connect(summaryPage_, &WizardPage::filesDropped, this, &WizardWindow::dropOnSummary);
    // Created here rather than in buildMenuBar, which reads these three members.
    startReceive_ = calculatoractions::addReceive(startPage_);
    summaryReceive_ = calculatoractions::addReceive(summaryPage_);
    summarySend_ = calculatoractions::addSend(summaryPage_);
    for (QAction* receive : {startReceive_, summaryReceive_}) {
        connect(receive, &QAction::triggered, this, &WizardWindow::receiveFromCalculator);
    }
    connect(summarySend_, &QAction::triggered, this, &WizardWindow::sendToCalculator);
}

// The order of deletion matters because the undo stack and pages belong to Qt's children, which go
// after this body.
WizardWindow::~WizardWindow() {
    // The menu bar watches the pages and the undo stack, and goes before either.
    delete menuBar_;
    menuBar_ = nullptr;
    // The undo stack goes with the children, after this window's members; it says nothing more.
    undoStack().disconnect(this);
    // The pages and their lists read the database, which goes before Qt deletes the children.
    for (WizardPage*& p : pages_) {
        delete p;
        p = nullptr;
    }
}

void WizardWindow::connectExplorerEdits() {
    // Each request passes the explorer's picked entry numbers straight on to the explorer edits.
    ExplorerEdits* edits = explorerEdits_.get();
    connect(explorerPage_, &ExplorerPage::movePickedRequested, this,
            [edits](const std::vector<int>& entries, int before) { edits->move(entries, before); });
    connect(explorerPage_, &ExplorerPage::deletePickedRequested, this,
            [edits](const std::vector<int>& entries) { edits->remove(entries); });
    connect(explorerPage_, &ExplorerPage::copyRequested, this,
            [edits](const std::vector<int>& entries) { edits->copy(entries); });
    connect(explorerPage_, &ExplorerPage::cutRequested, this,
            [edits](const std::vector<int>& entries) { edits->cut(entries); });
    connect(explorerPage_, &ExplorerPage::pasteRequested, this, [this, edits](int k) {
        // Measured before pasting, so warnIfTooLarge warns only when this paste crosses the limit.
        const std::size_t bytesBefore = payloadSize(db().entries());
        if (edits->paste(k)) {
            warnIfTooLarge(bytesBefore);
        }
    });
    connect(explorerPage_, &ExplorerPage::duplicateRequested, this,
            [edits](const std::vector<int>& entries) { edits->duplicate(entries); });
    connect(explorerPage_, &ExplorerPage::reorderRequested, this,
            [edits](ExplorerPage::Order order) { edits->sort(order); });
    connect(explorerPage_, &ExplorerPage::exportRequested, this,
            [edits](const std::vector<int>& entries) { edits->exportPictures(entries); });
}

void WizardWindow::startUp() {
    // The window's size follows from the pages, which lie one pixel in from its corner.
    fitTo(startPage_);
    // Centred on the primary screen: a 1920-pixel-wide screen and a 600-pixel window give x = 660.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    // Two wizards in one folder would delete and overwrite each other's scratch files.
    switch (folderLock_.acquire()) {
    // Owning the folder, the wizard restores parked scratch files, empties the scratch folder and
    // starts a recovery copy; the other two outcomes only tell the user and leave ownsFolder_
    // false and recovery_ null, so shutDown later touches nothing there.
    case FolderLock::Outcome::Owned:
        ownsFolder_ = true;
        if (const std::optional<QString> note = ScratchFiles::restoreParked(*files_, scratch_)) {
            dialogs_->message(*note, UserDialogs::Icon::Information);
        }
        ScratchFiles::cleanup(scratch_);
        // The snapshot is taken from the database when the copy is written, not now.
        recovery_ = std::make_unique<RecoveryCopy>(scratch_, [this] {
            return RecoveryCopy::Snapshot{db().dbName, db().targetModel, db().entries()};
        });
        connect(recovery_.get(), &RecoveryCopy::writeFailed, this, [this](const QString& why) {
            dialogs_->message(
                Messages::recoveryNotWritten(QDir::toNativeSeparators(recovery_->filePath()), why),
                UserDialogs::Icon::Critical);
        });
        break;
    case FolderLock::Outcome::Held: {
        const qint64 pid = folderLock_.holderPid();
        dialogs_->message(Messages::folderHeld(Messages::anotherWizard(pid),
                                               QDir::toNativeSeparators(folder_),
                                               QDir::toNativeSeparators(folderLock_.filePath())),
                          UserDialogs::Icon::Critical);
        break;
    }
    case FolderLock::Outcome::Failed:
        dialogs_->message(
            Messages::folderNotWritable(QDir::toNativeSeparators(scratch_), folderLock_.failure(),
                                        QDir::toNativeSeparators(folderLock_.filePath())),
            UserDialogs::Icon::Critical);
        break;
    }
    // The pages are placed one pixel in from the page area's corner, the room fitTo adds.
    for (WizardPage* p : pages_) {
        p->move(kPageOffset, kPageOffset);
    }
}

// The explorer's size is kept even when the folder is not owned; everything after that is for the
// owner alone.
void WizardWindow::shutDown() {
    if (current_ == Page::Explorer) {
        keepExplorerSize();
    }
    if (!ownsFolder_) {
        return;
    }
    // Changes the user did not give up survive the end of the run in the copy, whatever ended it.
    if (recovery_) {
        // Unsaved changes that were not thrown away at close are written to the copy; a clean or
        // discarded database leaves no copy behind.
        if (hasUnsavedChanges() && !changesDiscarded_) {
            // No box can say it any more: the terminal or the session's log is all there is.
            if (const QString why = recovery_->writeNow(); !why.isEmpty()) {
                changesLostAtEnd_ = true;
                std::fprintf(
                    stderr, "ksicons-wizard: %s\n",
                    Messages::recoveryLost(QDir::toNativeSeparators(recovery_->filePath()), why)
                        .toLocal8Bit()
                        .constData());
                std::fflush(stderr);
            }
        } else {
            recovery_->removeNow();
        }
    }
    ScratchFiles::cleanup(scratch_);
}

// The lock is released last, after the copy is written and the scratch folder emptied.
void WizardWindow::endAtOnce() {
    // Before the copy is written: a converter left running would go on writing its file.
    actions_->abandonCreating();
    shutDown();
    folderLock_.release();
}

void WizardWindow::databaseChanged() {
    if (recovery_) {
        recovery_->update(hasUnsavedChanges());
    }
}

void WizardWindow::offerRecovery() {
    const QString path = recovery_->filePath();
    // No copy on disk means nothing to offer.
    if (!QFileInfo::exists(path)) {
        return;
    }
    const Result<RecoveryCopy::Recovered> copy = RecoveryCopy::read(scratch_);
    // A copy that cannot be read is reported and then removed, so it is not offered again.
    if (!copy) {
        dialogs_->message(
            Messages::recoveryUnreadable(QDir::toNativeSeparators(path), toQString(copy.error())),
            UserDialogs::Icon::Critical);
        recovery_->removeNow();
        return;
    }
    switch (dialogs_->askRecovery(Messages::recoveryQuestion(
        toQString(copy->name), static_cast<int>(copy->records.size())))) {
    case UserDialogs::Recovery::Restore:
        restore(*copy);
        break;
    case UserDialogs::Recovery::Discard:
        recovery_->removeNow();
        break;
    // Neither button was chosen: the copy stays for the next start.
    case UserDialogs::Recovery::Undecided:
        recovery_->keepAsItIs(); // for the next start
        break;
    }
}

void WizardWindow::restore(const RecoveryCopy::Recovered& copy) {
    std::set<std::string> inUse;
    // The records become entries numbered from 1, with names made unique against inUse, and their
    // pictures are saved into the scratch folder before any command runs.
    const std::vector<IconEntry> entries = IconFileReader::entriesFor(copy.records, 1, inUse);
    const Status saved =
        ScratchFiles::savePictures(*files_, scratch_, entries, copy.records, editorPage_->canvas());
    editorPage_->refreshCanvas();
    if (!saved) {
        dialogs_->message(Messages::noIconAdded(toQString(saved.error()),
                                                QDir::toNativeSeparators(recovery_->filePath())),
                          UserDialogs::Icon::Critical);
        // Nothing has been pushed yet, so the database stays as it was.
        recovery_->keepAsItIs(); // the next start offers it again
        return;
    }
    // Undone, the restore leaves the empty database of a new start; until "Create!" writes it,
    // it is a change.
    undoStack().beginMacro(tr("Restore"));
    push(new AppendEntriesCommand(tr("Restore"), *document_, std::move(entries), copy.model));
    push(new DatabasePropertiesCommand(tr("Restore"), *document_, copy.name, copy.model));
    undoStack().endMacro();
    setupPage_->setName(toQString(db().dbName));
    showPage(Page::Summary, current_);
}

bool WizardWindow::hasUnsavedChanges() const {
    return !document_->undoStack().isClean();
}

// Cancel, or a Create! that fails, keeps the window open; Close without creating marks the changes
// discarded so shutDown removes the recovery copy instead of writing it.
void WizardWindow::closeEvent(QCloseEvent* event) {
    if (hasUnsavedChanges()) {
        switch (dialogs_->askClosingDatabase(Messages::closeWithChanges())) {
        case UserDialogs::ClosingDatabase::Cancel:
            event->ignore();
            return;
        case UserDialogs::ClosingDatabase::CreateAndClose: {
            const auto outcome = actions_->createDatabaseFile(
                editorPage_->canvas(), DatabaseFileActions::AfterCreating::Nothing);
            editorPage_->refreshCanvas();
            if (outcome != DatabaseFileActions::CreateOutcome::Created) {
                event->ignore(); // its box has said why; the changes stay
                return;
            }
            break;
        }
        case UserDialogs::ClosingDatabase::CloseWithoutCreating:
            changesDiscarded_ = true;
            break;
        }
    }
    shutDown();
    event->accept();
}

// With a minimum of 800x500, closing at 800x500 stores an invalid size and closing at 1000x600
// stores 1000x600.
void WizardWindow::keepExplorerSize() {
    // Only a window that grew: the smallest size follows from the font of each run. The
    // settings are written only when it changed, not on every Modify.
    const QSize kept = size() != minimumSize() ? size() : QSize();
    if (kept != explorerSize_) {
        explorerSize_ = kept;
        usersettings::rememberExplorerSize(explorerSize_);
    }
}

// wanted is the page plus one pixel on each side plus the bar and line heights: a 400x170 page
// with a 25-pixel bar and a 20-pixel line gives 402x217.
void WizardWindow::fitTo(const WizardPage* p) {
    // The explorer's smallest size; it opens at the size it grew to, when it did.
    const QSize pageSize = p == explorerPage_ ? QSize(twips(ExplorerPage::kWidthTwips),
                                                      twips(ExplorerPage::kHeightTwips))
                                              : p->size();
    const QSize wanted = pageSize + QSize(2 * kPageOffset, 2 * kPageOffset) +
                         QSize(0, menuBar_->sizeHint().height() + folderLine_->sizeHint().height());
    QSize grown = wanted;
    // A remembered explorer size is used, capped by the screen's free area but never below the
    // smallest size.
    if (p == explorerPage_ && explorerSize_.isValid()) {
        grown = wanted.expandedTo(explorerSize_);
        if (const QScreen* shownOn = screen()) {
            grown = grown.boundedTo(shownOn->availableGeometry().size()).expandedTo(wanted);
        }
    }
    // Compared before resizing, so it says whether this call makes the window wider or taller.
    const bool grows = grown.width() > width() || grown.height() > height();
    if (p == explorerPage_) {
        // Its grid takes whatever room the window is given.
        setMinimumSize(wanted);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(grown);
    } else {
        // Every other page fixes the window to exactly its size.
        setFixedSize(wanted);
    }
    layOutParts();
    const QScreen* shownOn = screen();
    if (!grows || !isVisible() || shownOn == nullptr) {
        return;
    }
    // Growing to the right and down from where it stands, it may cross the screen's edge.
    const QRect area = shownOn->availableGeometry();
    const QRect frame = frameGeometry();
    // Negative when the frame sticks out: with the area's right edge at 1919 and the frame's at
    // 2019, dx is -100 and the window moves 100 pixels left, but never past the area's left edge.
    const int dx = std::min(0, area.right() - frame.right());
    const int dy = std::min(0, area.bottom() - frame.bottom());
    if (dx != 0 || dy != 0) {
        move(std::max(area.left(), frame.left() + dx), std::max(area.top(), frame.top() + dy));
    }
}

void WizardWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOutParts();
}

// The menu bar sits on top, the folder line at the bottom, and the page area takes the height
// between them.
void WizardWindow::layOutParts() {
    if (menuBar_ == nullptr) {
        return; // going away
    }
    const int barHeight = menuBar_->sizeHint().height();
    const int lineHeight = folderLine_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width(), barHeight);
    pageArea_->setGeometry(0, barHeight, width(), height() - barHeight - lineHeight);
    folderLine_->setGeometry(0, height() - lineHeight, width(), lineHeight);
    // Only the explorer follows the window's size; its grid uses the room given.
    if (current_ == Page::Explorer) {
        explorerPage_->resize(pageArea_->size() - QSize(2 * kPageOffset, 2 * kPageOffset));
    }
}

void WizardWindow::showPage(Page target, Page current) {
    // The grown size is kept while the explorer is still the current page, before the resize below
    // changes the window.
    if (current_ == Page::Explorer && target != Page::Explorer) {
        keepExplorerSize();
    }
    page(target)->show();
    // When target and current are the same page it is not hidden; setCurrent(false) runs before
    // setCurrent(true), so that page still ends current.
    if (current != target) {
        page(current)->hide();
    }
    current_ = target;
    // A database opened or written since is one of the recent ones, on every page's menu.
    startPage_->refreshRecent();
    page(current)->setCurrent(false);
    page(target)->setCurrent(true);
    menuBar_->showPage(static_cast<std::size_t>(target));
    // The sheet actions work only on the pages that show the database's icons.
    sheetActions_->showDatabasePage(target == Page::Summary || target == Page::Explorer);
    updateTitle();
    fitTo(page(target));
    page(target)->focusFirstControl();
    showFocus();
}

void WizardWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        showFocus();
    }
    QWidget::changeEvent(event);
}

void WizardWindow::showFocus() {
    // Makes focus frames show as after a keyboard focus change, and repaints the focused widget so
    // its frame appears at once.
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget* focused = focusWidget()) {
        focused->update();
    }
}

bool WizardWindow::undoAllowed() const {
    // The editor and setup pages hold typing of their own, which Ctrl+Z undoes there.
    return current_ == Page::Summary || current_ == Page::Explorer;
}

void WizardWindow::updateTitle() {
    QString title = Messages::windowTitle();
    // The start page has no database yet, so only there the title names no file.
    if (current_ != Page::Start) {
        // Qt shows the mark in place of [*] while the window is modified.
        title += QStringLiteral(" - ") + QFileInfo(actions_->targetPath()).fileName() +
                 QStringLiteral(" [*]");
    }
    setWindowTitle(title);
    setWindowModified(hasUnsavedChanges());
}

void WizardWindow::push(DatabaseCommand* command) {
    undoStack().push(command);
}

// k is the entry the document reports changed, passed on to the explorer.
void WizardWindow::showChange(int k) {
    setupPage_->setName(toQString(db().dbName));
    showDatabaseSummary();
    explorerPage_->showAfterChange(k);
    updateTitle();
}

void WizardWindow::warnIfTooLarge(std::size_t bytesBefore) {
    const std::size_t bytes = payloadSize(db().entries());
    // Warns only when this change crosses the limit: with the limit L, going from L-10 to L+5
    // warns, while a database already above L does not warn again. Passing 0 as bytesBefore warns
    // whenever the result is over L.
    if (bytes <= calcfile::kMaxPayloadSize || bytesBefore > calcfile::kMaxPayloadSize) {
        return;
    }
    dialogs_->message(Messages::tooLarge(bytes, calcfile::kMaxPayloadSize),
                      UserDialogs::Icon::Information);
}

void WizardWindow::showDatabaseSummary() {
    setupPage_->setModel(db().targetModel);
    editorPage_->setCommentCaption(ModelTexts::commentCaption(db().targetModel));
    explorerPage_->setCommentCaption(ModelTexts::commentCaption(db().targetModel));
    summaryPage_->showDatabase(db());
}

// The new start is committed only when the setup page's Next is pressed, which
// setupStartsDatabase_ tells nextFromSetup.
void WizardWindow::newDatabase() {
    if (!mayReplaceDatabase()) {
        return;
    }
    // A new database is named like the variable the converter writes.
    document_->start(std::string(calcfile::kVariableName), TargetModel::Ti92PlusV200);
    actions_->setOpenedFrom({});
    setupPage_->setName(toQString(calcfile::kVariableName));
    setupPage_->setModel(TargetModel::Ti92PlusV200);
    setupStartsDatabase_ = true;
    if (current_ != Page::Setup) {
        showPage(Page::Setup, current_);
    }
}

void WizardWindow::nextFromSetup() {
    const std::string name = toStdString(setupPage_->name());
    const TargetModel model = setupPage_->model();
    // On a new database the name and model are its start, with no undo step; otherwise a change of
    // either becomes one undoable step, and no change pushes nothing.
    if (setupStartsDatabase_) {
        // The setup page's choice is the new database's start, before any step to undo.
        document_->start(name, model);
        setupStartsDatabase_ = false;
    } else if (name != db().dbName || model != db().targetModel) {
        push(new DatabasePropertiesCommand(tr("Change"), *document_, name, model));
    }
    showDatabaseSummary();
    showPage(Page::Summary, Page::Setup);
}

// True whenever the window is past the start page afterwards, also when it already was before the
// read.
bool WizardWindow::openDatabaseFile(const QString& path) {
    readDatabaseFile(path);
    return current_ != Page::Start;
}

void WizardWindow::readDatabaseFile(const QString& path) {
    // On the start page the file is opened; on any later page it is merged into the database
    // shown.
    if (current_ == Page::Start) {
        openDatabase(path);
    } else {
        mergeDatabase(path);
    }
}

// True when the database may be replaced: nothing unsaved, written successfully, or given up;
// Cancel, refusing to shorten comments or a failed write give false.
bool WizardWindow::mayReplaceDatabase() {
    if (!hasUnsavedChanges()) {
        return true;
    }
    switch (dialogs_->askClosingDatabase(Messages::closeWithChanges(),
                                         UserDialogs::Leaving::Replacing)) {
    case UserDialogs::ClosingDatabase::Cancel:
        return false;
    case UserDialogs::ClosingDatabase::CreateAndClose: {
        if (!commentsFit()) {
            return false;
        }
        const auto outcome = actions_->createDatabaseFile(
            editorPage_->canvas(), DatabaseFileActions::AfterCreating::Nothing);
        editorPage_->refreshCanvas();
        return outcome == DatabaseFileActions::CreateOutcome::Created; // else its box said why
    }
    case UserDialogs::ClosingDatabase::CloseWithoutCreating:
        return true;
    }
    return false;
}

void WizardWindow::openDroppedDatabase(const QStringList& paths) {
    // Only the first calculator file among those dropped is opened; other files are ignored.
    for (const QString& path : paths) {
        if (StartPage::isCalculatorFile(path)) {
            openDatabase(path);
            return;
        }
    }
}

void WizardWindow::openDatabase(const QString& path) {
    using Kind = DatabaseFileActions::ReadOutcome::Kind;
    using Reading = DatabaseFileActions::Reading;
    // An empty path lets the actions ask for the file.
    if (!mayReplaceDatabase()) {
        return;
    }
    // Before the database has its start, a file is read into the empty one, whose name (when
    // it has one) stays; later it takes the database's place whole.
    const Reading reading = current_ == Page::Start ? Reading::Merge : Reading::Open;
    auto outcome = path.isEmpty()
                       ? actions_->readDatabaseFile(editorPage_->canvas(), reading)
                       : actions_->readDatabaseFile(path, editorPage_->canvas(), reading);
    editorPage_->refreshCanvas();
    // Anything but a successful read leaves the database as it was, apart from taking a name on
    // the start page.
    if (outcome.kind != Kind::Read) {
        // Before the database has its start, a file that proves no database still names it.
        if (outcome.name && current_ == Page::Start) {
            document_->start(*outcome.name, db().targetModel);
            setupPage_->setName(toQString(db().dbName));
        }
        return;
    }
    // What was opened is written already: the new start, with nothing to undo.
    document_->start(outcome.name.value_or(db().dbName), outcome.model.value_or(db().targetModel),
                     std::move(outcome.entries));
    setupStartsDatabase_ = false;
    actions_->setOpenedFrom(outcome.path);
    setupPage_->setName(toQString(db().dbName));
    showPage(Page::Summary, current_);
    // Measured from zero, so any opened file over the limit is reported.
    warnIfTooLarge(0);
}

void WizardWindow::mergeDatabase(const QString& path) {
    using Kind = DatabaseFileActions::ReadOutcome::Kind;
    using Reading = DatabaseFileActions::Reading;
    const std::size_t bytesBefore = payloadSize(db().entries());
    auto outcome = path.isEmpty()
                       ? actions_->readDatabaseFile(editorPage_->canvas(), Reading::Merge)
                       : actions_->readDatabaseFile(path, editorPage_->canvas(), Reading::Merge);
    editorPage_->refreshCanvas();
    if (outcome.kind != Kind::Read) {
        return;
    }
    // A model in the outcome means the merge switched the database's model, which the user is told
    // after the page is shown.
    const bool switched = outcome.model.has_value();
    if (outcome.name) {
        // An unnamed database takes the file's name with its icons, as one step.
        undoStack().beginMacro(tr("Merge"));
        // The properties command gets the model after the append has run, so it keeps whatever
        // model the append set.
        push(new AppendEntriesCommand(tr("Merge"), *document_, std::move(outcome.entries),
                                      outcome.model));
        push(new DatabasePropertiesCommand(tr("Merge"), *document_, *outcome.name,
                                           db().targetModel));
        undoStack().endMacro();
    } else {
        // Without a name the merge is a single append step.
        push(new AppendEntriesCommand(tr("Merge"), *document_, std::move(outcome.entries),
                                      outcome.model));
    }
    showPage(Page::Summary, current_);
    if (switched) {
        dialogs_->message(Messages::madeTi89(QFileInfo(outcome.path).fileName()),
                          UserDialogs::Icon::Information);
    }
    warnIfTooLarge(bytesBefore);
}

bool WizardWindow::commentsFit() {
    // Counts every entry whose comment is longer than the model's limit and lists each one for the
    // question.
    const int limit = traitsOf(db().targetModel).commentLimit;
    QStringList tooLong;
    for (int k = 1; k <= db().entryCount(); ++k) {
        const IconEntry& entry = db().entry(k);
        if (entry.comment.size() > static_cast<std::size_t>(limit)) {
            tooLong << Messages::entryLine(k, CalcCharset::toText(entry.name),
                                           CalcCharset::toText(entry.comment));
        }
    }
    if (tooLong.isEmpty()) {
        return true;
    }
    const QString modelName = toQString(traitsOf(db().targetModel).typeText);
    // Declining stops the write; agreeing shortens them all as one undoable step before writing.
    if (!dialogs_->askYesNo(Messages::commentsTooLong(modelName, limit, tooLong),
                            UserDialogs::Icon::Question)) {
        return false;
    }
    push(new ShortenCommentsCommand(tr("Shorten comments"), *document_, limit));
    return true;
}

void WizardWindow::createDatabaseFile(Target target) {
    if (!commentsFit()) {
        return;
    }
    const auto outcome = target == Target::ChosenFile
                             ? actions_->createDatabaseFileAs(editorPage_->canvas())
                             : actions_->createDatabaseFile(editorPage_->canvas());
    // Only a file actually written makes the undo stack clean.
    if (outcome == DatabaseFileActions::CreateOutcome::Created) {
        undoStack().setClean();
    }
    editorPage_->refreshCanvas();
    startPage_->refreshRecent();
}

void WizardWindow::receiveFromCalculator() {
    // An empty path means nothing was received.
    if (const QString path = dialogs_->receiveFromCalculator(folder_); !path.isEmpty()) {
        readDatabaseFile(path);
    }
}

void WizardWindow::sendToCalculator() {
    // An unchanged database whose file exists is sent as written; anything else is written to a
    // temporary file first.
    if (!hasUnsavedChanges() && QFileInfo::exists(actions_->targetPath())) {
        dialogs_->sendToCalculator(actions_->targetPath());
        return;
    }
    // Changes not written yet go out in a file of the scratch folder: the working folder holds
    // only what "Create!" writes.
    if (!commentsFit()) {
        return;
    }
    const QString sent = actions_->createForSending(editorPage_->canvas());
    editorPage_->refreshCanvas();
    if (sent.isEmpty()) {
        return;
    }
    dialogs_->sendToCalculator(sent);
    // The temporary file and then its folder are removed; QDir::rmdir leaves a folder that is not
    // empty.
    files_->remove(sent);
    QDir().rmdir(QFileInfo(sent).absolutePath());
}

void WizardWindow::addProgramIcons() {
    // The program-icons action adds to the database only from the summary page.
    if (current_ != Page::Summary) {
        return;
    }
    std::vector<IconEntry> entries =
        ProgramIcons::choose(db(), *dialogs_, *files_, scratch_, editorPage_->canvas(), this);
    if (!entries.empty()) {
        push(new AppendEntriesCommand(tr("Icons for programs"), *document_, std::move(entries)));
    }
}

void WizardWindow::dropOnSummary(const QStringList& paths) {
    QStringList pictures;
    for (const QString& path : paths) {
        // Calculator files are read, which on this page means merged; every other file is taken as
        // a picture.
        if (StartPage::isCalculatorFile(path)) {
            readDatabaseFile(path);
        } else {
            pictures << path;
        }
    }
    if (!pictures.isEmpty()) {
        addPictures(pictures);
    }
}

void WizardWindow::addPictures(const QStringList& paths) {
    const std::size_t bytesBefore = payloadSize(db().entries());
    // How many entries still fit, from the database's maximum less its current count.
    const std::size_t room =
        static_cast<std::size_t>(IconDatabase::kMaxEntries - db().entryCount());
    std::vector<IconEntry> added;
    QStringList unread;
    QImageIconCanvas scratch(files_);
    bool full = false;
    IconStudio studio(scratch_, *dialogs_);
    for (const QString& path : paths) {
        // A picture that is no icon yet goes through the icon dialog first.
        const IconStudio::Taken taken = studio.takePicture(path);
        if (taken.kind == IconStudio::Taken::Kind::Cancelled) {
            continue;
        }
        // A picture is checked for readability before the room is, so an unreadable one is listed
        // even when the database is full.
        if (taken.kind == IconStudio::Taken::Kind::Unreadable ||
            !scratch.drawPictureFile(toStdString(taken.path))) {
            unread << QDir::toNativeSeparators(path);
            continue;
        }
        // With room for 2 and 3 readable pictures, the first two are added, the third sets full,
        // and the remaining paths are not looked at.
        if (added.size() >= room) {
            full = true;
            break;
        }
        if (taken.kind == IconStudio::Taken::Kind::Made) {
            editorPage_->notePictureSource(taken.path, path);
        }
        added.push_back(
            {CalcCharset::nameOfFile(path), "", toStdString(taken.path), recordSizeFor({})});
    }
    // All accepted pictures go in as one undoable Add.
    if (!added.empty()) {
        push(new AppendEntriesCommand(tr("Add"), *document_, std::move(added)));
    }
    if (full) {
        dialogs_->message(Messages::databaseFull(IconDatabase::kMaxEntries),
                          UserDialogs::Icon::Critical);
    }
    if (!unread.isEmpty()) {
        dialogs_->message(Messages::unreadPictures(unread), UserDialogs::Icon::Critical);
    }
    warnIfTooLarge(bytesBefore);
}

void WizardWindow::addIcon() {
    editorPage_->openForNewIcon();
    showPage(Page::Editor, Page::Summary);
}

void WizardWindow::explore() {
    explorerPage_->selectFirstEntry();
    showPage(Page::Explorer, Page::Summary);
}

void WizardWindow::confirmEdit(const EditorPage::EditedIcon& icon) {
    const std::size_t bytesBefore = payloadSize(db().entries());
    // In add mode the new entry is checked for room first; a full database shows the box and stays
    // on the editor.
    if (editorPage_->isAddMode()) {
        if (document_->roomFor({{icon.name, icon.comment, icon.iconFile, 0}}) ==
            IconDocument::Room::TooManyEntries) {
            dialogs_->message(Messages::databaseFull(IconDatabase::kMaxEntries),
                              UserDialogs::Icon::Critical);
            return;
        }
        push(new AppendEntriesCommand(
            tr("Add"), *document_,
            {{icon.name, icon.comment, icon.iconFile, recordSizeFor(icon.comment)}}));
        showPage(Page::Summary, Page::Editor);
        warnIfTooLarge(bytesBefore);
        return;
    }
    // In modify mode the entry is the explorer's current one, and a number outside 1 to the entry
    // count changes nothing.
    const int k = explorerPage_->currentEntry();
    if (k < 1 || k > db().entryCount()) {
        return;
    }
    push(new ModifyEntryCommand(tr("Modify"), *document_, k, icon.name, icon.comment,
                                icon.iconFile));
    showPage(Page::Explorer, Page::Editor);
    explorerPage_->showEntryByNumber();
    warnIfTooLarge(bytesBefore);
}

// Cancel returns to the page the edit came from: summary for a new icon, explorer for a modified
// one.
void WizardWindow::cancelEdit() {
    showPage(editorPage_->isAddMode() ? Page::Summary : Page::Explorer, Page::Editor);
}

void WizardWindow::finishExploring() {
    // The summary's count and size are brought up to date before the page is shown.
    summaryPage_->showCount(db().entryCount(), payloadSize(db().entries()));
    showPage(Page::Summary, Page::Explorer);
}

void WizardWindow::deleteEntry(int k) {
    push(new DeleteEntryCommand(tr("Delete"), *document_, k));
}

void WizardWindow::modifyEntry(int k) {
    editorPage_->openForEntry(k);
    showPage(Page::Editor, Page::Explorer);
}

void WizardWindow::moveEntry(int from, int to) {
    // Moving an entry to its own place pushes no command, so no empty undo step appears.
    if (from != to) {
        push(new MoveEntryCommand(tr("Move"), *document_, from, to));
    }
}

void WizardWindow::sortEntries() {
    push(new SortEntriesCommand(tr("Sort"), *document_));
}
