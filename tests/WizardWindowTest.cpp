// The window, its start-up and shut-down, and the setup and summary pages.
#include "IconFileReader.h"
#include "QtUserDialogs.h"
#include "TestFiles.h"
#include "WizardDriver.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QUndoStack>

#include <optional>

namespace {

// The fixture adds nothing of its own. Each test relies on WizardDriver's helpers (start, click,
// text, widget, the recording dialogs object and the programDir and pictures folders) under this
// suite's name.
class WizardWindowTest : public WizardDriver {};

} // namespace

// Start-up removes temp.bdd and temp followed by digits with a .bmp extension, but keeps names
// that merely begin with "temp", such as temperature.txt. ttbin2oth is also expected in the
// listing, so the program folder holds it by the time start() returns.
TEST_F(WizardWindowTest, StartsOnTheStartPageAfterCleaningUpScratchFiles) {
    // Recorded before start() so that the last check can prove the window never changed the
    // process's current directory.
    const QString startedIn = QDir::currentPath();
    for (const char* name :
         {"temp.bdd", "temp1.bmp", "temp12.bmp", "temperature.txt", "games.89y"}) {
        testfiles::write(at(name), "x");
    }
    // This scratch file holds data rather than junk. After start() its bytes are found in
    // ksicons.89y and no temp2.bdd remains, so it is kept under that name instead of being
    // deleted.
    testfiles::write(at("temp2.bdd"), "**TI89**parked");
    start();
    // QDir::Files leaves subfolders out of the listing, and sorting makes the comparison
    // independent of the order the file system returns.
    QStringList files = QDir(programDir.path()).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, (QStringList{"games.89y", "ksicons.89y", "temperature.txt", "ttbin2oth"}));
    EXPECT_EQ(testfiles::read(at("ksicons.89y")), "**TI89**parked");
    // The start-up cleanup is silent: no message box is recorded.
    EXPECT_TRUE(dialogs.shown.empty());

    EXPECT_EQ(visiblePage(), 0);
    EXPECT_EQ(form->windowTitle(), "Database Wizard for Kestrane");
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    // Equal minimum and maximum sizes make the window fixed in size, which matches the missing
    // maximize button.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    // Taller by the menu bar above the pages and the working folder's line below them.
    EXPECT_EQ(form->size(), QSize(363, 163 + widget("menuBar")->height() +
                                           widget("workingFolderLine")->height()));
    // Frame1_0 to Frame1_3 share one rectangle, one pixel in from the corner, so switching pages
    // changes only which frame is shown.
    for (int i = 0; i < 4; ++i) {
        QWidget* page = widget(QStringLiteral("Frame1_%1").arg(i).toLatin1().constData());
        EXPECT_EQ(page->geometry(), QRect(1, 1, 361, 161)) << i;
    }
    // The explorer's controls keep that place; the grid of all icons below makes it taller.
    EXPECT_EQ(widget("Frame1_4")->geometry(), QRect(1, 1, 361, 365));
    // A fresh window holds an empty database that targets Ti92PlusV200, the model the default
    // Option1_0 choice gives in the Next test below.
    EXPECT_EQ(form->database().entryCount(), 0);
    EXPECT_EQ(form->database().targetModel, TargetModel::Ti92PlusV200);
    // Every name resolves in the folder explicitly; the process's own folder is left alone.
    EXPECT_EQ(QDir::currentPath(), startedIn);
}

TEST_F(WizardWindowTest, ControlsCarryTheirCaptionsAndPlaces) {
    start();
    struct Control {
        const char* name;
        const char* caption;
        QRect place;
    };
    // Places are relative to each control's page. A failing row streams the control's name, so the
    // message says which control moved or was renamed.
    const std::vector<Control> controls = {
        {"Command1_0", "New Database", {8, 16, 345, 41}},
        {"Command1_2", "Exit", {8, 112, 345, 41}},
        {"Label2", "Enter the name and the type of your database:", {8, 16, 321, 25}},
        {"Command2", "Next", {8, 112, 345, 41}},
        {"Label6", "Number of icons:", {16, 88, 89, 17}},
        {"Command3_0", "Create!", {8, 112, 345, 41}},
        {"Command3_3", "Explore", {296, 16, 57, 17}},
        {"Label7", "Comment (32):", {16, 99, 89, 17}}, // below the line under the name
        {"Label8", "Name (8 max):", {16, 64, 89, 17}},
        {"Command4_0", "Add", {8, 123, 345, 30}},
        {"Label11", "Icon  Explorer:", {8, 16, 161, 25}},
        {"Label13", "Comment (32):", {16, 88, 73, 17}},
        {"Command5_0", "Done", {8, 112, 345, 41}},
        {"Command5_3", "Sort", {168, 40, 57, 17}},
    };
    for (const Control& c : controls) {
        EXPECT_EQ(text(c.name), c.caption) << c.name;
        EXPECT_EQ(widget(c.name)->geometry(), c.place) << c.name;
    }
    EXPECT_TRUE(widget("Label10")->isHidden());
    EXPECT_TRUE(widget<QRadioButton>("Option1_0")->isChecked());
    // The summary's name field is centred and read-only, while Text3_1 on a later page stays
    // editable.
    EXPECT_EQ(widget<QLineEdit>("Text2_0")->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(widget<QLineEdit>("Text2_0")->isReadOnly());
    EXPECT_FALSE(widget<QLineEdit>("Text3_1")->isReadOnly());
    EXPECT_EQ(widget("Picture2")->geometry(), QRect(8, 8, 22, 22));
    EXPECT_EQ(widget("Picture4_0")->size(), QSize(22, 22));
    // -1 means no row of list0 is selected on a fresh window.
    EXPECT_EQ(selected("list0"), -1);
}

// New Database fills the name field with the default and also stores that name in the database at
// once, before Next is pressed.
TEST_F(WizardWindowTest, NewDatabaseLeadsToSetupWithTheDefaultName) {
    start();
    click("Command1_0");
    EXPECT_EQ(visiblePage(), 1);
    EXPECT_EQ(text("Text1"), "ksicons");
    EXPECT_EQ(form->database().dbName, "ksicons");
    EXPECT_TRUE(widget<QRadioButton>("Option1_0")->isChecked());
}

TEST_F(WizardWindowTest, NextWritesTheSummaryAndChangeGoesBack) {
    start();
    // Going by the checks below, the flag true selects Option1_1, which maps to Ti89. The label
    // then allows 20 characters for the comment, against 32 for Ti92PlusV200.
    newDatabase("", true);
    EXPECT_EQ(visiblePage(), 2);
    EXPECT_EQ(form->database().dbName, "");
    EXPECT_EQ(form->database().targetModel, TargetModel::Ti89);
    EXPECT_EQ(text("Text2_0"), "");
    EXPECT_EQ(text("Text2_1"), "TI-89");
    EXPECT_EQ(text("Text2_2"), "0");
    EXPECT_EQ(text("Label7"), "Comment (20):");
    EXPECT_EQ(text("Label13"), "Comment (20):");
    EXPECT_FALSE(enabled("Command3_3"));

    // Change returns to setup with the earlier entries kept: an empty name and Option1_1 still
    // checked.
    click("Command3_1");
    EXPECT_EQ(visiblePage(), 1);
    EXPECT_EQ(text("Text1"), "");
    EXPECT_TRUE(widget<QRadioButton>("Option1_1")->isChecked());
    // The name is stored exactly as typed, with no cut to eight characters and no filtering of the
    // slash at this step.
    type("Text1", "a name longer than eight / and odd");
    widget<QRadioButton>("Option1_0")->setChecked(true);
    click("Command2");
    EXPECT_EQ(form->database().dbName, "a name longer than eight / and odd");
    EXPECT_EQ(text("Text2_1"), "TI-92+/V200");
    EXPECT_EQ(text("Label13"), "Comment (32):");
}

TEST_F(WizardWindowTest, ExploreIsEnabledExactlyWhileTheCountIsNotZero) {
    start();
    EXPECT_TRUE(enabled("Command3_3")) << "enabled when the window is created";
    newDatabase("games", false);
    // After the summary is refreshed, Explore follows the entry count, so an empty new database
    // turns it off.
    EXPECT_FALSE(enabled("Command3_3"));
    addIcon(picture("a.png", {{0, 0}}), "a", "");
    EXPECT_EQ(text("Text2_2"), "1");
    EXPECT_TRUE(enabled("Command3_3"));
    click("Command3_3");
    // Once the last entry is gone the wizard is back on the summary, so the count field, the
    // Explore button and list0 all reflect zero entries.
    click("Command5_1"); // deleting the only entry presses "Done"
    EXPECT_EQ(visiblePage(), 2);
    EXPECT_EQ(text("Text2_2"), "0");
    EXPECT_FALSE(enabled("Command3_3"));
    EXPECT_TRUE(items("list0").isEmpty());
}

// The file's extension follows the target model: "games" with Ti89 becomes games.89y here, while
// "two" with the other model becomes two.9xy in the next test.
TEST_F(WizardWindowTest, CreateReachesTheWriter) {
    start();
    newDatabase("games", true);
    // With no entries, Create only reports an empty database and writes no file.
    click("Command3_0");
    EXPECT_EQ(dialogs.texts(), QStringList{"Empty database"});
    addIcon(picture("a.png", {{0, 0}}), "a", "x");
    click("Command3_0");
    EXPECT_EQ(dialogs.texts().last(), "Done!\nDatabase created in " + at("games.89y"));
    // After a successful Create the wizard stays on the summary page.
    EXPECT_EQ(visiblePage(), 2);
    EXPECT_TRUE(QFileInfo::exists(at("games.89y")));
}

TEST_F(WizardWindowTest, OpenAndMergeReachTheReader) {
    // A file to open, made by a first window.
    start();
    newDatabase("two", false);
    addIcon(picture("a.png", {{0, 0}}), "first", "one");
    addIcon(picture("b.png", {{1, 1}}), "second", "two");
    click("Command3_0");
    // The written file is copied into the pictures folder so that it is opened from outside the
    // working folder.
    ASSERT_TRUE(QFile::copy(at("two.9xy"), pictures.filePath("two.9xy")));
    // A file with the right extension but 120 bytes of filler and no valid header.
    testfiles::write(pictures.filePath("plain.89y"), QByteArray(120, 'z'));

    // Destroying the first window lets start() build a new one over the same program folder.
    form.reset();
    start();
    // dialogs.files queues the path that the next file dialog will return.
    dialogs.files.push_back(pictures.filePath("plain.89y"));
    click("Command1_1");
    // The invalid file leaves the wizard on the start page, but its base name already appears in
    // Text1.
    EXPECT_EQ(dialogs.texts().last(),
              pictures.filePath("plain.89y") + "\nis not a valid database for Kestrane");
    EXPECT_EQ(visiblePage(), 0);
    EXPECT_EQ(text("Text1"), "plain");

    dialogs.files.push_back(pictures.filePath("two.9xy"));
    click("Command1_1");
    EXPECT_EQ(visiblePage(), 2);
    EXPECT_EQ(text("Text2_0"), "plain");
    EXPECT_EQ(text("Text2_2"), "2");
    // Combo1 lists the entry names in the order the file holds them.
    EXPECT_EQ(items("Combo1"), (QStringList{"first", "second"}));
    EXPECT_EQ(selected("list0"), -1);

    dialogs.files.push_back(pictures.filePath("two.9xy"));
    // Merging the same two-entry file appends both entries again, so the count goes from 2 to 4
    // and list0 numbers them 1 to 4.
    click("Command3_4");
    EXPECT_EQ(visiblePage(), 2);
    EXPECT_EQ(text("Text2_2"), "4");
    EXPECT_EQ(items("list0"), (QStringList{"1", "2", "3", "4"}));
    EXPECT_TRUE(QFileInfo::exists(at("temp4.bmp")));
    // The filter is passed in the pipe-separated "description|patterns|" form, description left as
    // written; the QtUserDialogs test below shows how it becomes Qt name filters.
    EXPECT_EQ(dialogs.filters.last(), "TI data (*.89y;*,9xy)|*.89y;*.9xy;*.v2y|");
}

TEST_F(WizardWindowTest, EveryWayOfClosingCleansUp) {
    // Each way pairs a label for failure messages with a routine that closes the window
    // differently.
    struct Way {
        const char* label;
        std::function<void(WizardWindowTest&)> close;
    };
    const std::vector<Way> ways = {
        {"exitButton", [](WizardWindowTest& t) { t.click("Command1_2"); }},
        {"titleBar", [](WizardWindowTest& t) { t.form->close(); }},
        {"closeEventFromEditor",
         [](WizardWindowTest& t) {
             t.newDatabase("x", false);
             t.click("Command3_2");
             QCloseEvent event;
             // A close event sent straight to the window, standing in for one from the desktop,
             // after Command3_2 on the summary page.
             QApplication::sendEvent(t.form.get(), &event);
             // Accepted means the window did not veto the close in this state.
             EXPECT_TRUE(event.isAccepted());
         }},
        {"sessionEnds",
         [](WizardWindowTest&) {
             // Emitting aboutToQuit directly plays out a session ending while the window is still
             // open.
             QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection);
         }},
    };
    for (const Way& way : ways) {
        start();
        testfiles::write(at("temp.bdd"), "x");
        testfiles::write(at("temp3.bmp"), "x");
        testfiles::write(at("temperature.txt"), "x");
        // Moving the current directory elsewhere checks that cleanup on closing uses full paths in
        // the program folder; relative names would then miss these files.
        QDir::setCurrent(QDir::tempPath());
        way.close(*this);
        EXPECT_FALSE(QFileInfo::exists(at("temp.bdd"))) << way.label;
        EXPECT_FALSE(QFileInfo::exists(at("temp3.bmp"))) << way.label;
        // As at start-up, a name that only begins with "temp" is left alone.
        EXPECT_TRUE(QFileInfo::exists(at("temperature.txt"))) << way.label;
        EXPECT_TRUE(dialogs.shown.empty()) << way.label;
        // Each way gets a fresh window from start() on the next pass.
        form.reset();
    }
}

// Each "description|patterns|" pair becomes "description (patterns)" with semicolons turned into
// spaces. The trailing pipe adds no empty filter: "Bitmap (*.bmp)|*.bmp|" gives "Bitmap (*.bmp)
// (*.bmp)".
TEST(QtUserDialogs, PipeSeparatedFiltersShowTheirDescriptionAsWritten) {
    EXPECT_EQ(QtUserDialogs::nameFilters("TI data (*.89y;*,9xy)|*.89y;*.9xy;*.v2y|"),
              QStringList{"TI data (*.89y;*,9xy) (*.89y *.9xy *.v2y)"});
    EXPECT_EQ(QtUserDialogs::nameFilters("Tous les fichiers (*.*)|*.*|Bitmap (*.bmp)|*.bmp|"),
              (QStringList{"Tous les fichiers (*.*) (*.*)", "Bitmap (*.bmp) (*.bmp)"}));
}

TEST_F(WizardWindowTest, TheDoneMessageOffersToSendTheNewFile) {
    start();
    newDatabase("games", true);
    addIcon(picture("a.png", {{0, 0}}), "a", "x");
    click("Command3_0");
    EXPECT_EQ(dialogs.offeredButtons,
              (QStringList{QStringLiteral("Send to calculator\u2026"), "Show in &folder"}));
    EXPECT_TRUE(dialogs.sent.isEmpty()) << "OK is the default and sends nothing";

    // The second Create finds games.89y already there, so the first queued answer confirms the
    // overwrite. offersTaken then picks the offered send button, which records the file in
    // dialogs.sent.
    dialogs.answers.push_back(true); // overwrite
    dialogs.offersTaken.push_back(true);
    click("Command3_0");
    EXPECT_EQ(dialogs.sent, QStringList{at("games.89y")});
}

namespace {

// Looks up the page by object name, then the action among that page's children. It returns null if
// either is missing, so tests can assert that an action is absent.
QAction* pageAction(WizardWindow& form, const char* page, const char* action) {
    QWidget* p = form.findChild<QWidget*>(QString::fromLatin1(page));
    return p == nullptr ? nullptr : p->findChild<QAction*>(QString::fromLatin1(action));
}

} // namespace

TEST_F(WizardWindowTest, CalculatorActionsSitInThePagesContextMenusWithTheirKeys) {
    start();
    struct Case {
        const char* page;
        const char* action;
        QKeySequence key;
    };
    // An empty QKeySequence means programIconsAction is expected to have no shortcut.
    const Case cases[] = {
        {"Frame1_0", "receiveAction", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"Frame1_2", "receiveAction", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"Frame1_2", "sendAction", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"Frame1_2", "programIconsAction", QKeySequence()},
    };
    for (const Case& c : cases) {
        QAction* action = pageAction(*form, c.page, c.action);
        ASSERT_NE(action, nullptr) << c.page << " " << c.action;
        EXPECT_EQ(action->shortcut(), c.key) << c.action;
        // The trailing ellipsis character marks an action that opens a dialog.
        EXPECT_TRUE(action->text().endsWith(QChar(0x2026))) << c.action << ": it opens a dialog";
        // ActionsContextMenu makes the page's actions its right-click menu, so an action is
        // reachable there only if it is a child of that page.
        EXPECT_EQ(widget(c.page)->contextMenuPolicy(), Qt::ActionsContextMenu) << c.page;
    }
    EXPECT_EQ(pageAction(*form, "Frame1_0", "sendAction"), nullptr) << "nothing to send yet";
}

TEST_F(WizardWindowTest, AReceivedDatabaseIsOpenedOnTheStartPageAndMergedOnTheSummary) {
    start();
    // Nothing is queued in dialogs.received, so the receive dialog yields nothing; only the folder
    // it was asked to save into is recorded.
    pageAction(*form, "Frame1_0", "receiveAction")->trigger(); // the dialog is cancelled
    EXPECT_EQ(dialogs.receivedInto, QStringList{programDir.path()});
    EXPECT_EQ(visiblePage(), 0);

    // calcFileOf, from the driver, is used here as a file with the given name, entry count and
    // model.
    dialogs.received.push_back(calcFileOf("ksicons.89y", 2, TargetModel::Ti89));
    pageAction(*form, "Frame1_0", "receiveAction")->trigger();
    EXPECT_EQ(visiblePage(), 2);
    EXPECT_EQ(text("Text2_0"), "ksicons");
    EXPECT_EQ(text("Text2_1"), "TI-89");
    EXPECT_EQ(text("Text2_2"), "2");
    EXPECT_FALSE(form->hasUnsavedChanges()) << "opened as Open Database does";

    dialogs.received.push_back(calcFileOf("ksicons-2.89y", 3, TargetModel::Ti89));
    // On the summary, receiving merges instead of replacing: 2 + 3 gives 5. A single undo returns
    // the count to 2, so the merge is one undo step.
    pageAction(*form, "Frame1_2", "receiveAction")->trigger();
    EXPECT_EQ(text("Text2_2"), "5");
    EXPECT_TRUE(form->hasUnsavedChanges()) << "merged as Merge does";
    form->undoStack().undo();
    EXPECT_EQ(text("Text2_2"), "2");
}

TEST_F(WizardWindowTest, SendingUnwrittenChangesLeavesTheWorkingFolderAlone) {
    start();
    newDatabase("games", true);
    pageAction(*form, "Frame1_2", "sendAction")->trigger();
    EXPECT_EQ(dialogs.texts().last(), "Empty database");
    EXPECT_TRUE(dialogs.sent.isEmpty()) << "nothing made, nothing sent";

    // Unwritten changes go out in a file of the scratch folder, asking nothing, and stay
    // unwritten; the working folder gets no file.
    addIcon(picture("a.png", {{0, 0}}), "a", "x");
    // Snapshot of the boxes shown so far, so later checks can prove that sending opened no message
    // box.
    const std::size_t shown = dialogs.shown.size();
    pageAction(*form, "Frame1_2", "sendAction")->trigger();
    ASSERT_EQ(dialogs.sent.size(), 1);
    EXPECT_NE(dialogs.sent[0], at("games.89y"));
    // The file handed to the Send dialog is gone afterwards, but dialogs.sentBytes kept its
    // contents. The next lines write those bytes back to disk to check that they parse.
    EXPECT_FALSE(QFileInfo::exists(dialogs.sent[0])) << "the sent file goes with the dialog";
    EXPECT_FALSE(QFileInfo::exists(at("games.89y")));
    EXPECT_EQ(dialogs.shown.size(), shown) << "no box: the Send dialog follows at once";
    EXPECT_TRUE(form->hasUnsavedChanges());
    const QString sentFile = pictures.filePath("sent.89y");
    testfiles::write(sentFile, dialogs.sentBytes[0]);
    EXPECT_EQ(IconFileReader::read(sentFile)->records.size(), 1u);

    // Written by Create!: that very file is sent, without asking to overwrite it.
    click("Command3_0");
    ASSERT_TRUE(QFileInfo::exists(at("games.89y")));
    const std::size_t created = dialogs.shown.size();
    // Unchanged since Create, the database is sent straight from games.89y.
    pageAction(*form, "Frame1_2", "sendAction")->trigger();
    EXPECT_EQ(dialogs.sent.last(), at("games.89y"));
    EXPECT_EQ(dialogs.shown.size(), created);

    // A change after it: the scratch file again, and the file Create! wrote stays as it was.
    const QByteArray written = testfiles::read(at("games.89y"));
    addIcon(picture("b.png", {{1, 1}}), "b", "y");
    pageAction(*form, "Frame1_2", "sendAction")->trigger();
    EXPECT_NE(dialogs.sent.last(), at("games.89y"));
    EXPECT_EQ(testfiles::read(at("games.89y")), written);
    testfiles::write(sentFile, dialogs.sentBytes.last());
    EXPECT_EQ(IconFileReader::read(sentFile)->records.size(), 2u);
    EXPECT_EQ(dialogs.shown.size(), created) << "no overwrite question";
}

namespace {

// Searches the whole window, menus included, for an action with this object name, and returns null
// when there is none.
QAction* windowAction(WizardWindow& form, const char* name) {
    return form.findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

// New and Open take the database's place from the summary and the explorer as from the start
// page; with unwritten changes they ask first, as closing does, and do only what the answer says.
TEST_F(WizardWindowTest, NewAndOpenWorkFromEveryPageAndAskAboutUnwrittenChanges) {
    using Answer = UserDialogs::ClosingDatabase;
    struct Case {
        const char* label;
        bool onExplorer;
        bool changed;
        std::optional<Answer> answer; // to the question, when there are changes
        bool open;                    // Open Database…, else New Database
    };
    // Cancel cases check that nothing happened; the others check a clean new start. Each row mixes
    // page, pending changes and the queued answer.
    const std::vector<Case> cases = {
        {"new from the summary", false, false, {}, false},
        {"new from the explorer", true, false, {}, false},
        {"open from the summary", false, false, {}, true},
        {"open from the explorer", true, false, {}, true},
        {"new with changes, cancelled", false, true, Answer::Cancel, false},
        {"open with changes, cancelled", true, true, Answer::Cancel, true},
        {"new with changes, discarded", true, true, Answer::CloseWithoutCreating, false},
        {"open with changes, discarded", false, true, Answer::CloseWithoutCreating, true},
        {"open with changes, created first", false, true, Answer::CreateAndClose, true},
    };
    // kept.9xy has 3 entries and one more is added in the changed cases, which is where the count
    // of 4 below comes from.
    const QString kept = calcFileOf("kept.9xy", 3, TargetModel::Ti92PlusV200);
    const QString other = calcFileOf("other.89y", 2, TargetModel::Ti89);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removing any kept.9xy left by an earlier row makes the CreateAndClose check read a file
        // written in this row.
        QFile::remove(at("kept.9xy"));
        start();
        dialogs.files.push_back(kept);
        click("Command1_1");
        if (c.changed) {
            addIcon(picture("a.png", {{0, 0}}), "a", "x");
        }
        if (c.onExplorer) {
            click("Command3_3");
        }
        const int page = visiblePage();
        // A copy of the questions asked so far, so that the check after the trigger counts only
        // the new ones.
        const QStringList asked = dialogs.closingDatabaseQuestions;
        if (c.answer) {
            dialogs.closingDatabaseAnswers.push_back(*c.answer);
        }
        if (c.open) {
            dialogs.files.push_back(other);
        }
        windowAction(*form, c.open ? "openMenuAction" : "newMenuAction")->trigger();
        // The closing question is asked once when there are unwritten changes, and not at all
        // otherwise.
        EXPECT_EQ(dialogs.closingDatabaseQuestions.size(), asked.size() + (c.changed ? 1 : 0));
        if (c.changed) {
            EXPECT_EQ(dialogs.closingDatabaseLeavings.back(), UserDialogs::Leaving::Replacing);
        }
        if (c.answer == Answer::Cancel) {
            EXPECT_EQ(visiblePage(), page);
            EXPECT_EQ(form->database().entryCount(), 4);
            EXPECT_TRUE(form->hasUnsavedChanges());
            // Cancel leaves the queued path for Open unused; clearing it keeps it from answering a
            // dialog in the next row.
            dialogs.files.clear();
            form.reset();
            continue;
        }
        if (c.answer == Answer::CreateAndClose) {
            EXPECT_EQ(IconFileReader::read(at("kept.9xy"))->records.size(), 4u)
                << "written before the database went";
        }
        if (c.open) {
            EXPECT_EQ(visiblePage(), 2);
            EXPECT_EQ(form->database().entryCount(), 2);
            EXPECT_EQ(form->database().dbName, "other");
            EXPECT_EQ(form->database().targetModel, TargetModel::Ti89);
        } else {
            EXPECT_EQ(visiblePage(), 1);
            EXPECT_EQ(text("Text1"), "ksicons");
            click("Command2");
            EXPECT_EQ(visiblePage(), 2);
            EXPECT_EQ(form->database().entryCount(), 0);
            EXPECT_EQ(form->database().dbName, "ksicons");
        }
        EXPECT_FALSE(form->hasUnsavedChanges());
        // Replacing the database also empties the undo stack, so undo cannot bring back the old
        // database's edits.
        EXPECT_FALSE(form->undoStack().canUndo()) << "a new start, with nothing to undo";
        EXPECT_EQ(text("Text2_2"), QString::number(form->database().entryCount()));
        form.reset();
    }
}

// The title keeps the program's name first, then the file the database is written to, with a
// mark while changes are unwritten; a database dropped on the explorer takes the window's place.
TEST_F(WizardWindowTest, TheTitleNamesTheFileAndMarksUnwrittenChanges) {
    start();
    EXPECT_EQ(form->windowTitle(), "Database Wizard for Kestrane");
    dialogs.files.push_back(calcFileOf("games.9xy", 2, TargetModel::Ti92PlusV200));
    click("Command1_1");
    // "[*]" is Qt's placeholder, shown as a mark only while windowModified is set.
    EXPECT_EQ(form->windowTitle(), "Database Wizard for Kestrane - games.9xy [*]");
    EXPECT_FALSE(form->isWindowModified());
    addIcon(picture("a.png", {{0, 0}}), "a", "x");
    EXPECT_TRUE(form->isWindowModified());
    // Undoing back to the state as opened clears the mark, so the mark tracks the undo stack's
    // clean state, not merely whether any edit happened.
    form->undoStack().undo();
    EXPECT_FALSE(form->isWindowModified());

    click("Command3_3");
    dialogs.closingDatabaseAnswers.push_back(UserDialogs::ClosingDatabase::CloseWithoutCreating);
    // A file dropped on the explorer replaces the database, and the title then names the dropped
    // file.
    drop("Frame1_4", {calcFileOf("tools.89y", 1, TargetModel::Ti89)});
    EXPECT_EQ(visiblePage(), 2);
    EXPECT_EQ(form->database().entryCount(), 1);
    EXPECT_EQ(form->windowTitle(), "Database Wizard for Kestrane - tools.89y [*]");
}
