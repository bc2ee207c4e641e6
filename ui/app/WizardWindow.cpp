#include "WizardWindow.h"

#include "AppendEntriesCommand.h"
#include "ApplicationIcon.h"
#include "CalcCharset.h"
#include "CalcFileLayout.h"
#include "CalculatorActions.h"
#include "DatabaseCommand.h"
#include "DatabaseFileActions.h"
#include "DeleteEntryCommand.h"
#include "EditorPage.h"
#include "ExplorerPage.h"
#include "IconStudio.h"
#include "LocalFileSystem.h"
#include "Messages.h"
#include "ModelTexts.h"
#include "ModifyEntryCommand.h"
#include "MoveEntryCommand.h"
#include "Payload.h"
#include "PictureDrawer.h"
#include "QImageIconCanvas.h"
#include "QProcessConverterRunner.h"
#include "QtStrings.h"
#include "QtUserDialogs.h"
#include "ScratchFiles.h"
#include "SetupPage.h"
#include "SortEntriesCommand.h"
#include "StartPage.h"
#include "SummaryPage.h"
#include "Twips.h"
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
#include <numeric>

namespace {

constexpr int kPageWidthTwips = 5415;
constexpr int kPageHeightTwips = 2415;
constexpr int kPageOffset = 1; // pixels from the client area's corner

} // namespace

WizardWindow::WizardWindow(QString folder, UserDialogs* dialogs, QString converter, QString scratch,
                           FileSystem* files, ConverterRunner* runner)
    : folder_(std::move(folder)), scratch_(scratch.isEmpty() ? folder_ : std::move(scratch)),
      folderLock_(scratch_), dialogs_(dialogs), files_(files), runner_(runner) {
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
    if (converter.isEmpty()) {
        converter = QDir(folder_).filePath(QStringLiteral("ttbin2oth"));
    }
    actions_ = std::make_unique<DatabaseFileActions>(db_, *dialogs_, *files_, *runner_, folder_,
                                                     converter, scratch_);
    drawer_ = std::make_unique<PictureDrawer>(scratch_, *dialogs_);
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(Messages::windowTitle());
    setWindowIcon(applicationIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    pageArea_ = new QWidget(this);
    pageArea_->setObjectName(QStringLiteral("pageArea"));
    startPage_ = new StartPage(pageArea_);
    setupPage_ = new SetupPage(pageArea_);
    summaryPage_ = new SummaryPage(pageArea_);
    editorPage_ = new EditorPage(pageArea_, db_, *dialogs_, *drawer_);
    // Pictures read back from a database are saved through the same seam as everything else.
    editorPage_->canvas().setFileSystem(files_);
    explorerPage_ = new ExplorerPage(pageArea_, db_, *drawer_);
    pages_ = {startPage_, setupPage_, summaryPage_, editorPage_, explorerPage_};
    showFocus();

    undoStack_ = new QUndoStack(this);
    undoAction_ = new QAction(tr("Undo"), this);
    undoAction_->setObjectName(QStringLiteral("undoAction"));
    undoAction_->setShortcuts(QKeySequence::Undo);
    redoAction_ = new QAction(tr("Redo"), this);
    redoAction_->setObjectName(QStringLiteral("redoAction"));
    redoAction_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    addAction(undoAction_);
    addAction(redoAction_);
    connect(undoAction_, &QAction::triggered, this, [this] {
        if (undoAllowed()) {
            undoStack_->undo();
        }
    });
    connect(redoAction_, &QAction::triggered, this, [this] {
        if (undoAllowed()) {
            undoStack_->redo();
        }
    });
    for (int i = 0; i < kPageCount; ++i) {
        pages_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
        pages_[static_cast<std::size_t>(i)]->resize(twips(kPageWidthTwips),
                                                    twips(kPageHeightTwips));
        pages_[static_cast<std::size_t>(i)]->setVisible(i == 0);
    }
    // The explorer's grid of every icon makes that page larger.
    explorerPage_->resize(twips(ExplorerPage::kWidthTwips), twips(ExplorerPage::kHeightTwips));

    connect(startPage_, &StartPage::newDatabaseRequested, this, &WizardWindow::newDatabase);
    connect(startPage_, &StartPage::openRequested, this, [this] { readDatabaseFile({}); });
    connect(startPage_, &StartPage::exitRequested, this, &QWidget::close);
    connect(setupPage_, &SetupPage::nextRequested, this, &WizardWindow::nextFromSetup);
    connect(summaryPage_, &SummaryPage::createRequested, this, &WizardWindow::createDatabaseFile);
    connect(summaryPage_, &SummaryPage::changeRequested, this,
            [this] { showPage(Page::Setup, Page::Summary); });
    connect(summaryPage_, &SummaryPage::addRequested, this, &WizardWindow::addIcon);
    connect(summaryPage_, &SummaryPage::exploreRequested, this, &WizardWindow::explore);
    connect(summaryPage_, &SummaryPage::mergeRequested, this, [this] { readDatabaseFile({}); });
    connect(editorPage_, &EditorPage::confirmed, this, &WizardWindow::confirmEdit);
    connect(editorPage_, &EditorPage::cancelRequested, this, &WizardWindow::cancelEdit);
    connect(explorerPage_, &ExplorerPage::doneRequested, this, &WizardWindow::finishExploring);
    connect(explorerPage_, &ExplorerPage::deleteRequested, this, &WizardWindow::deleteEntry);
    connect(explorerPage_, &ExplorerPage::modifyRequested, this, &WizardWindow::modifyEntry);
    connect(explorerPage_, &ExplorerPage::sortRequested, this, &WizardWindow::sortEntries);
    connect(explorerPage_, &ExplorerPage::moveRequested, this, &WizardWindow::moveEntry);
    connect(startPage_, &WizardPage::filesDropped, this,
            [this](const QStringList& paths) { readDatabaseFile(paths.constFirst()); });
    connect(summaryPage_, &WizardPage::filesDropped, this, &WizardWindow::dropOnSummary);
    for (WizardPage* p :
         {static_cast<WizardPage*>(startPage_), static_cast<WizardPage*>(summaryPage_)}) {
        connect(calculatoractions::addReceive(p), &QAction::triggered, this,
                &WizardWindow::receiveFromCalculator);
    }
    connect(calculatoractions::addSend(summaryPage_), &QAction::triggered, this,
            &WizardWindow::sendToCalculator);

    menuBar_ = new WizardMenuBar(this, *undoStack_, *dialogs_);
    connect(menuBar_, &WizardMenuBar::createAsRequested, this, &WizardWindow::createDatabaseFileAs);
    folderLine_ = new WorkingFolderLine(this, folder_, *dialogs_);

    startUp();
    startPage_->focusFirstControl();
    connect(qApp, &QCoreApplication::aboutToQuit, this, &WizardWindow::shutDown);
}

WizardWindow::~WizardWindow() {
    // The menu bar watches the pages and the undo stack, and goes before either.
    delete menuBar_;
    menuBar_ = nullptr;
    // The pages and their lists read the database, which goes before Qt deletes the children.
    for (WizardPage*& p : pages_) {
        delete p;
        p = nullptr;
    }
}

void WizardWindow::startUp() {
    // The window's size follows from the pages, which lie one pixel in from its corner.
    fitTo(startPage_);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    // Two wizards in one folder would delete and overwrite each other's scratch files.
    switch (folderLock_.acquire()) {
    case FolderLock::Outcome::Owned:
        ownsFolder_ = true;
        if (const std::optional<QString> note = ScratchFiles::restoreParked(*files_, scratch_)) {
            dialogs_->message(*note, UserDialogs::Icon::Information);
        }
        ScratchFiles::cleanup(scratch_);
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
    db_.reset();
    for (WizardPage* p : pages_) {
        p->move(kPageOffset, kPageOffset);
    }
}

void WizardWindow::shutDown() {
    if (!ownsFolder_) {
        return;
    }
    ScratchFiles::cleanup(scratch_);
}

bool WizardWindow::hasUnsavedChanges() const {
    return !undoStack_->isClean();
}

void WizardWindow::closeEvent(QCloseEvent* event) {
    if (hasUnsavedChanges() &&
        !dialogs_->askYesNo(Messages::closeWithChanges(), UserDialogs::Icon::Question)) {
        event->ignore();
        return;
    }
    shutDown();
    event->accept();
}

void WizardWindow::fitTo(const WizardPage* p) {
    // The explorer's smallest size, whatever it grew to last time.
    const QSize pageSize = p == explorerPage_ ? QSize(twips(ExplorerPage::kWidthTwips),
                                                      twips(ExplorerPage::kHeightTwips))
                                              : p->size();
    const QSize wanted = pageSize + QSize(2 * kPageOffset, 2 * kPageOffset) +
                         QSize(0, menuBar_->sizeHint().height() + folderLine_->sizeHint().height());
    const bool grows = wanted.width() > width() || wanted.height() > height();
    if (p == explorerPage_) {
        // Its grid takes whatever room the window is given.
        setMinimumSize(wanted);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(wanted);
    } else {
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

void WizardWindow::layOutParts() {
    if (menuBar_ == nullptr) {
        return; // going away
    }
    const int barHeight = menuBar_->sizeHint().height();
    const int lineHeight = folderLine_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width(), barHeight);
    pageArea_->setGeometry(0, barHeight, width(), height() - barHeight - lineHeight);
    folderLine_->setGeometry(0, height() - lineHeight, width(), lineHeight);
    if (!explorerPage_->isHidden()) {
        explorerPage_->resize(pageArea_->size() - QSize(2 * kPageOffset, 2 * kPageOffset));
    }
}

void WizardWindow::showPage(Page target, Page current) {
    page(target)->show();
    page(current)->hide();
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
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget* focused = focusWidget()) {
        focused->update();
    }
}

bool WizardWindow::undoAllowed() const {
    // The editor and setup pages hold typing of their own, which Ctrl+Z undoes there.
    return !summaryPage_->isHidden() || !explorerPage_->isHidden();
}

void WizardWindow::record(DatabaseCommand* command) {
    undoStack_->push(command);
}

DatabaseCommand::Shown WizardWindow::showUndoneOrRedone() {
    return [this](int k) { showUndoneOrRedone(k); };
}

void WizardWindow::showUndoneOrRedone(int k) {
    setupPage_->setName(toQString(db_.dbName));
    showDatabaseSummary();
    explorerPage_->entriesReplaced(k);
}

void WizardWindow::warnIfTooLarge(std::size_t bytesBefore) {
    const std::size_t bytes = payloadSize(db_.entries());
    if (bytes <= calcfile::kMaxPayloadSize || bytesBefore > calcfile::kMaxPayloadSize) {
        return;
    }
    dialogs_->message(Messages::tooLarge(bytes, calcfile::kMaxPayloadSize),
                      UserDialogs::Icon::Information);
}

void WizardWindow::showDatabaseSummary() {
    setupPage_->setModel(db_.targetModel);
    editorPage_->setCommentCaption(ModelTexts::commentCaption(db_.targetModel));
    explorerPage_->setCommentCaption(ModelTexts::commentCaption(db_.targetModel));
    summaryPage_->showDatabase(db_);
}

void WizardWindow::newDatabase() {
    // A new database is named like the variable the converter writes.
    setupPage_->setName(toQString(calcfile::kVariableName));
    db_.dbName = calcfile::kVariableName;
    showPage(Page::Setup, Page::Start);
}

void WizardWindow::nextFromSetup() {
    db_.dbName = toStdString(setupPage_->name());
    db_.targetModel = setupPage_->model();
    showDatabaseSummary();
    showPage(Page::Summary, Page::Setup);
}

bool WizardWindow::openDatabaseFile(const QString& path) {
    readDatabaseFile(path);
    return db_.entryCount() > 0 || !startPage_->isVisible();
}

void WizardWindow::readDatabaseFile(const QString& path) {
    using Kind = DatabaseFileActions::ReadOutcome::Kind;
    const bool merging = startPage_->isHidden();
    const int countBefore = db_.entryCount();
    const std::string nameBefore = db_.dbName;
    const TargetModel modelBefore = db_.targetModel;
    const std::size_t bytesBefore = payloadSize(db_.entries());
    const auto outcome = path.isEmpty() ? actions_->readDatabaseFile(editorPage_->canvas())
                                        : actions_->readDatabaseFile(path, editorPage_->canvas());
    editorPage_->refreshCanvas();
    if (outcome.nameTaken) {
        setupPage_->setName(toQString(db_.dbName));
    }
    if (outcome.kind != Kind::Appended) {
        return;
    }
    if (!merging) {
        actions_->setOpenedFrom(outcome.path);
    }
    explorerPage_->appendEntries(outcome.firstNew);
    showDatabaseSummary();
    showPage(Page::Summary, Page::Start);
    if (merging) {
        record(new AppendEntriesCommand(tr("Merge"), db_, showUndoneOrRedone(), countBefore,
                                        nameBefore, modelBefore));
    } else {
        undoStack_->clear(); // what was opened is written already
    }
    warnIfTooLarge(bytesBefore);
}

void WizardWindow::createDatabaseFile() {
    if (actions_->createDatabaseFile(editorPage_->canvas()) ==
        DatabaseFileActions::CreateOutcome::Created) {
        undoStack_->setClean();
    }
    editorPage_->refreshCanvas();
}

void WizardWindow::createDatabaseFileAs() {
    if (actions_->createDatabaseFileAs(editorPage_->canvas()) ==
        DatabaseFileActions::CreateOutcome::Created) {
        undoStack_->setClean();
    }
    editorPage_->refreshCanvas();
}

void WizardWindow::receiveFromCalculator() {
    if (const QString path = dialogs_->receiveFromCalculator(folder_); !path.isEmpty()) {
        readDatabaseFile(path);
    }
}

void WizardWindow::sendToCalculator() {
    if (hasUnsavedChanges() || !QFileInfo::exists(actions_->targetPath())) {
        const auto outcome = actions_->createDatabaseFile(
            editorPage_->canvas(), DatabaseFileActions::AfterCreating::Nothing);
        editorPage_->refreshCanvas();
        if (outcome != DatabaseFileActions::CreateOutcome::Created) {
            return;
        }
        undoStack_->setClean();
    }
    dialogs_->sendToCalculator(actions_->targetPath());
}

void WizardWindow::dropOnSummary(const QStringList& paths) {
    QStringList pictures;
    for (const QString& path : paths) {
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
    const int countBefore = db_.entryCount();
    const std::size_t bytesBefore = payloadSize(db_.entries());
    QStringList unread;
    QImageIconCanvas scratch(files_);
    bool full = false;
    IconStudio studio(folder_, *dialogs_);
    for (const QString& path : paths) {
        // A picture that is no icon yet goes through the icon dialog first.
        const IconStudio::Taken taken = studio.takePicture(path);
        if (taken.kind == IconStudio::Taken::Kind::Cancelled) {
            continue;
        }
        if (taken.kind == IconStudio::Taken::Kind::Unreadable ||
            !scratch.drawPictureFile(toStdString(taken.path))) {
            unread << QDir::toNativeSeparators(path);
            continue;
        }
        if (!db_.addEntry(CalcCharset::nameOfFile(path), "", toStdString(taken.path))) {
            full = true;
            break;
        }
    }
    if (db_.entryCount() > countBefore) {
        explorerPage_->appendEntries(countBefore + 1);
        summaryPage_->showDatabase(db_);
        record(new AppendEntriesCommand(tr("Add"), db_, showUndoneOrRedone(), countBefore,
                                        db_.dbName, db_.targetModel));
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
    const std::size_t bytesBefore = payloadSize(db_.entries());
    if (editorPage_->isAddMode()) {
        const int countBefore = db_.entryCount();
        const std::optional<int> n = db_.addEntry(icon.name, icon.comment, icon.iconFile);
        if (!n) {
            dialogs_->message(Messages::databaseFull(IconDatabase::kMaxEntries),
                              UserDialogs::Icon::Critical);
            return;
        }
        summaryPage_->showDatabase(db_);
        explorerPage_->appendEntries(*n);
        showPage(Page::Summary, Page::Editor);
        record(new AppendEntriesCommand(tr("Add"), db_, showUndoneOrRedone(), countBefore,
                                        db_.dbName, db_.targetModel));
        warnIfTooLarge(bytesBefore);
        return;
    }
    const int k = explorerPage_->currentEntry();
    if (k < 1 || k > db_.entryCount()) {
        return;
    }
    IconEntry before = db_.entry(k);
    db_.modifyEntry(k, icon.name, icon.comment, icon.iconFile);
    explorerPage_->renameEntry(k);
    showPage(Page::Explorer, Page::Editor);
    explorerPage_->showEntryByNumber();
    record(new ModifyEntryCommand(tr("Modify"), db_, showUndoneOrRedone(), k, std::move(before)));
    warnIfTooLarge(bytesBefore);
}

void WizardWindow::cancelEdit() {
    showPage(editorPage_->isAddMode() ? Page::Summary : Page::Explorer, Page::Editor);
}

void WizardWindow::finishExploring() {
    summaryPage_->showCount(db_.entryCount(), payloadSize(db_.entries()));
    showPage(Page::Summary, Page::Explorer);
}

void WizardWindow::deleteEntry(int k) {
    IconEntry gone = db_.entry(k);
    db_.deleteEntry(k);
    // Recorded before the page is told: deleting the last entry presses "Done".
    record(new DeleteEntryCommand(tr("Delete"), db_, showUndoneOrRedone(), k, std::move(gone)));
    explorerPage_->entryDeleted(k);
}

void WizardWindow::modifyEntry(int k) {
    editorPage_->openForEntry(db_.entry(k));
    showPage(Page::Editor, Page::Explorer);
}

void WizardWindow::moveEntry(int from, int to) {
    if (from == to) {
        return;
    }
    db_.moveEntry(from, to);
    explorerPage_->entryMoved(from, to);
    record(new MoveEntryCommand(tr("Move"), db_, showUndoneOrRedone(), from, to));
}

void WizardWindow::sortEntries() {
    std::vector<int> order = db_.sortByName();
    explorerPage_->entriesSorted();
    record(new SortEntriesCommand(tr("Sort"), db_, showUndoneOrRedone(), std::move(order)));
}
