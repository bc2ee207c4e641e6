// The menu bar, the working folder's line, "Create as…" and what "Done!" offers.
#include "ExplorerPage.h"
#include "HelpWindow.h"
#include "IconFileReader.h"
#include "LocalFileSystem.h"
#include "PlainText.h"
#include "StartPage.h"
#include "SummaryPage.h"
#include "TestFiles.h"
#include "Translations.h"
#include "UserSettings.h"
#include "WizardDriver.h"
#include "WizardMenuBar.h"
#include "WizardPage.h"
#include "WorkingFolderLine.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUndoStack>

#include <map>
#include <set>

namespace {

class WizardMenuTest : public WizardDriver {
public:
    QAction* action(const char* name) const {
        auto* a = form->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    QMenu* menu(const char* name) const { return widget<QMenu>(name); }

    // Every item of every menu, by its object name (the calculator's by the action's), with
    // whether it is enabled now.
    std::map<QString, bool> items() const {
        std::map<QString, bool> all;
        for (const char* m : {"fileMenu", "editMenu", "calculatorMenu", "helpMenu"}) {
            for (QAction* a : menu(m)->actions()) {
                if (!a->isSeparator()) {
                    all[a->objectName()] = a->isEnabled();
                }
            }
        }
        return all;
    }
    // The calculator menu's items as the user reads them.
    QStringList calculatorTexts() const {
        QStringList texts;
        for (QAction* a : menu("calculatorMenu")->actions()) {
            if (!a->isSeparator()) {
                texts << readable(a->text());
            }
        }
        return texts;
    }
    std::set<QString> enabledItems() const {
        std::set<QString> on;
        for (const auto& [name, isOn] : items()) {
            if (isOn) {
                on.insert(name);
            }
        }
        return on;
    }
};

// What every page leaves enabled, as its own buttons and keys would work: a database can be
// started or opened from any page (with a remembered one, the recent list too).
const std::set<QString> kAlways = {"exitAction",      "cableAction",   "helpAction",
                                   "aboutAction",     "newMenuAction", "openMenuAction",
                                   "recentMenuAction"};

std::set<QString> with(std::set<QString> more) {
    more.insert(kAlways.begin(), kAlways.end());
    return more;
}

// A page with one button, and the page's action for it.
class OneButtonPage : public WizardPage {
public:
    explicit OneButtonPage(QWidget* parent) : WizardPage(parent) {
        button = new QPushButton(QStringLiteral("&Go"), this);
        action = buttonAction(button, "goAction");
    }
    QPushButton* button;
    QAction* action;
};

// Every item of every menu of bar, in order, separators left out.
std::vector<QAction*> itemsOf(const QMenuBar& bar) {
    std::vector<QAction*> all;
    for (QAction* menu : bar.actions()) {
        for (QAction* a : menu->menu()->actions()) {
            if (!a->isSeparator()) {
                all.push_back(a);
            }
        }
    }
    return all;
}

} // namespace

// Walks one session from the start page through setup, summary, explorer and editor. At each stop
// it compares the whole set of enabled menu items with the page's expected set.
TEST_F(WizardMenuTest, EachPageEnablesExactlyTheItemsItsButtonsAndKeysAllow) {
    // A remembered database gives the start page its recent list.
    const QString kept = calcFileOf("kept.9xy", 1, TargetModel::Ti92PlusV200);
    // This is remembered before start() so the window is built with a recent entry. That entry is
    // what lets recentMenuAction stay in kAlways on the start page.
    usersettings::rememberDatabase(kept);
    start();
    // As opening the File menu reads the list again.
    widget<WizardMenuBar>("menuBar")->refresh();
    // On the start page only receive is added to the page-independent items. The Calculator menu's
    // first item still reads as Send even though sendAction is not among the enabled names.
    EXPECT_EQ(enabledItems(), with({"receiveAction"})) << "start";
    EXPECT_EQ(calculatorTexts().first(), "Send to calculator…");

    // Command1_0 leads to setup, where no page item is on, undo included. The label ties this to
    // the page's own typing keeping Ctrl+Z.
    click("Command1_0");
    EXPECT_EQ(enabledItems(), with({})) << "setup: its typing keeps Ctrl+Z";
    // Reaching the summary of an empty database turns on the file, calculator and sheet items.
    // Undo stays off because nothing has been pushed yet.
    click("Command2");
    EXPECT_EQ(enabledItems(),
              with({"mergeMenuAction", "createMenuAction", "createAsAction", "addMenuAction",
                    "sendAction", "receiveAction", "programIconsAction", "exportSheetAction",
                    "addFromSheetAction"}))
        << "summary of an empty database";

    // Two additions push two undoable steps. Undo becomes enabled, and its text names the last
    // command, which is why the next check reads "Undo Add".
    addIcon(picture("a.png", {{0, 0}}), "a", "x");
    addIcon(picture("b.png", {{1, 1}}), "b", "y");
    EXPECT_EQ(enabledItems(),
              with({"mergeMenuAction", "createMenuAction", "createAsAction", "addMenuAction",
                    "sendAction", "receiveAction", "undoAction", "programIconsAction",
                    "exportSheetAction", "addFromSheetAction"}))
        << "summary with two icons";
    EXPECT_EQ(readable(action("undoAction")->text()), "Undo Add");

    // Command3_3 reaches the explorer. Create, merge and send go off while modify, delete and sort
    // come on. Undo stays on because the steps pushed on the summary are still on the stack.
    click("Command3_3");
    EXPECT_EQ(enabledItems(),
              with({"modifyMenuAction", "deleteMenuAction", "sortMenuAction", "undoAction",
                    "exportSheetAction", "addFromSheetAction"}))
        << "explorer";
    // Deleting through the menu item drops the two entries to one, and undo restores both. Only
    // after that undo is redo enabled, and it names the undone command.
    action("deleteMenuAction")->trigger();
    EXPECT_EQ(form->database().entryCount(), 1);
    EXPECT_EQ(readable(action("undoAction")->text()), "Undo Delete");
    action("undoAction")->trigger();
    EXPECT_EQ(form->database().entryCount(), 2);
    EXPECT_TRUE(action("redoAction")->isEnabled());
    EXPECT_EQ(readable(action("redoAction")->text()), "Redo Delete");

    // Modify opens page 3, where the empty extra set means only the page-independent items remain.
    // Command4_2 then moves on to page 4.
    action("modifyMenuAction")->trigger();
    EXPECT_EQ(visiblePage(), 3);
    EXPECT_EQ(enabledItems(), with({})) << "editor";
    click("Command4_2");
    EXPECT_EQ(visiblePage(), 4);
}

// Checks that menu items act as their pages' buttons, that they carry the expected shortcuts, and
// where added calculator items go.
TEST_F(WizardMenuTest, ItemsPressTheirPagesButtonsAndShowTheirKeys) {
    start();
    const QString kept = calcFileOf("kept.9xy", 2, TargetModel::Ti92PlusV200);
    // The fake open dialog returns this queued path, so Open loads a two-entry file and lands on
    // page 2.
    dialogs.files.push_back(kept);
    EXPECT_EQ(action("openMenuAction")->shortcut(), QKeySequence(QKeySequence::Open));
    action("openMenuAction")->trigger();
    EXPECT_EQ(visiblePage(), 2);
    EXPECT_EQ(form->database().entryCount(), 2);
    // A disabled item presses nothing, whatever calls it.
    action("deleteMenuAction")->trigger();
    // The count is still 2, so triggering the disabled delete item removed nothing.
    EXPECT_EQ(form->database().entryCount(), 2);

    // Pairs an item's object name with the portable text of the shortcut it must have.
    struct Key {
        const char* item;
        const char* key;
    };
    // The desktop's keys for New, Open, Save (Create!), Save As and Quit; the pages' Alt keys.
    for (const Key& k : std::vector<Key>{{"newMenuAction", "Ctrl+N"},
                                         {"mergeMenuAction", "Alt+M"},
                                         {"createMenuAction", "Ctrl+S"},
                                         {"createAsAction", "Ctrl+Shift+S"},
                                         {"exitAction", "Ctrl+Q"},
                                         {"addMenuAction", "Alt+A"},
                                         {"deleteMenuAction", "Alt+D"},
                                         {"sortMenuAction", "Alt+S"},
                                         {"helpAction", "F1"},
                                         {"sendAction", "Ctrl+T"},
                                         {"receiveAction", "Ctrl+R"}}) {
        // QKeySequence parses the portable text, so "Ctrl+Shift+S" is compared as a key
        // combination rather than as a string.
        EXPECT_EQ(action(k.item)->shortcut(), QKeySequence(QString::fromLatin1(k.key))) << k.item;
    }
    // The Calculator menu holds the page's own actions, not copies of them.
    EXPECT_EQ(menu("calculatorMenu")->actions().first(),
              widget("Frame1_2")->findChild<QAction*>("sendAction"));

    // The second queued file has one entry, so merging it into the two already loaded gives 3. The
    // merge also becomes the undo stack's latest step.
    dialogs.files.push_back(calcFileOf("more.9xy", 1, TargetModel::Ti92PlusV200));
    action("mergeMenuAction")->trigger();
    EXPECT_EQ(form->database().entryCount(), 3);
    EXPECT_EQ(readable(action("undoAction")->text()), "Undo Merge");

    // The spot further calculator dialogs take: above "Cable and port…".
    auto* programs = new QAction(QStringLiteral("Programs"), form.get());
    // An item added this way must land after sendAction and before cableAction, which the two
    // index comparisons below check.
    widget<WizardMenuBar>("menuBar")->addCalculatorAction(programs);
    const QList<QAction*> calculator = menu("calculatorMenu")->actions();
    EXPECT_LT(calculator.indexOf(programs), calculator.indexOf(action("cableAction")));
    EXPECT_GT(calculator.indexOf(programs), calculator.indexOf(action("sendAction")));

    // The About box goes through the fake dialogs, so its text is read back from dialogs.shown.
    action("aboutAction")->trigger();
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_TRUE(dialogs.shown.back().text.contains("Kestrane Icon Wizard"));
}

// Queries the accessibility interfaces of the bar and of each menu and requires a non-empty name
// everywhere except on separators.
TEST_F(WizardMenuTest, EveryItemAndMenuHasAnAccessibleName) {
    start();
    QWidget* bar = widget("menuBar");
    QAccessibleInterface* barFace = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(barFace, nullptr);
    // Four children, one per top-level menu: File, Edit, Calculator and Help.
    EXPECT_EQ(barFace->childCount(), 4);
    for (int i = 0; i < barFace->childCount(); ++i) {
        EXPECT_FALSE(barFace->child(i)->text(QAccessible::Name).isEmpty()) << i;
    }
    for (const char* m : {"fileMenu", "editMenu", "calculatorMenu", "helpMenu"}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu(m));
        ASSERT_NE(face, nullptr) << m;
        for (int i = 0; i < face->childCount(); ++i) {
            QAccessibleInterface* item = face->child(i);
            if (item->role() == QAccessible::Separator) {
                continue;
            }
            const QString name = item->text(QAccessible::Name);
            EXPECT_FALSE(name.isEmpty()) << m << " " << i;
            // A name containing '&' would mean the mnemonic marker leaked into what a screen
            // reader announces.
            EXPECT_FALSE(name.contains('&')) << name.toStdString();
        }
    }
}

// Runs once per locale. The four top-level menu titles must have four distinct mnemonics, and no
// button or label text of any page may use one of them.
TEST_F(WizardMenuTest, TheMenusAltKeysClashWithNoPageButton) {
    // Every menu has its Alt key in every language; the page buttons give way.
    for (const char* locale : {"C", "fr_FR", "de_DE"}) {
        // The translation is installed before start() so the whole window is built in that
        // language.
        translations::install(QLocale(QString::fromLatin1(locale)));
        start();
        std::set<QKeySequence> menuKeys;
        for (QAction* a : widget<QMenuBar>("menuBar")->actions()) {
            if (const QKeySequence key = QKeySequence::mnemonic(a->text()); !key.isEmpty()) {
                // insert() reports false for a key already present, which flags two menus that
                // share a mnemonic.
                EXPECT_TRUE(menuKeys.insert(key).second) << locale;
            }
        }
        // A title without '&' yields an empty key and is skipped above, so requiring exactly 4
        // keys also catches a menu that lost its mnemonic.
        EXPECT_EQ(menuKeys.size(), 4U) << locale;
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
            EXPECT_EQ(menuKeys.count(QKeySequence::mnemonic(b->text())), 0U)
                << locale << " " << b->objectName().toStdString();
        }
        // Labels are checked as well, since a label's mnemonic also takes an Alt key.
        for (QLabel* l : form->findChildren<QLabel*>()) {
            EXPECT_EQ(menuKeys.count(QKeySequence::mnemonic(l->text())), 0U)
                << locale << " " << l->objectName().toStdString();
        }
        // The window is dropped so the next locale's start() builds a fresh one.
        form.reset();
    }
    // Undoes the translation install after the last locale.
    translations::uninstall();
}

// The menu bar and the folder line are added around the page area, leaving the pages' own geometry
// unchanged.
TEST_F(WizardMenuTest, TheBarAndTheFolderLineLeaveThePagesTheirRectangles) {
    start();
    const int bar = widget("menuBar")->height();
    const int line = widget("workingFolderLine")->height();
    EXPECT_GT(bar, 0);
    // The size is 363 by 163 plus the bar and line heights. With a 22-pixel bar and a 20-pixel
    // line, for example, the window is 363×205.
    EXPECT_EQ(form->size(), QSize(363, 163 + bar + line));
    EXPECT_EQ(widget("pageArea")->geometry().top(), bar);
    // The frame sits in the page area with a 1-pixel margin on each side: 363−2 = 361 wide and
    // 163−2 = 161 high.
    EXPECT_EQ(widget("Frame1_0")->geometry(), QRect(1, 1, 361, 161));
    // QRect::bottom() is inclusive, so height()−1 is the window's last row: the line ends flush
    // with the window's bottom edge.
    EXPECT_EQ(widget("workingFolderLine")->geometry().bottom(), form->height() - 1);
}

TEST_F(WizardMenuTest, TheFolderLineNamesTheWorkingFolderAndOpensIt) {
    start();
    auto* line = form->findChild<WorkingFolderLine*>();
    ASSERT_NE(line, nullptr);
    // The tooltip carries the full path with native separators, whatever the line itself shows.
    EXPECT_EQ(widget("workingFolderPath")->toolTip(),
              plaintext::toolTip(QDir::toNativeSeparators(programDir.path())));
    // The window is shown so the line has a real width to elide the path against.
    form->show();
    // Cut in its middle when it is longer than the line, never at its end.
    const QString shown = line->shownPath();
    EXPECT_TRUE(shown == programDir.path() || shown.contains(QChar(0x2026))) << shown.toStdString();
    click("openFolderButton");
    // Pressing the button records the folder in the fake dialogs instead of opening a real file
    // browser.
    EXPECT_EQ(dialogs.foldersShown, QStringList{programDir.path()});
    form->hide();
}

// After Done, the message names the written file's full path, and its second choice shows the
// working folder.
TEST_F(WizardMenuTest, DoneNamesTheFullPathAndShowsItsFolder) {
    start();
    newDatabase("games", true);
    addIcon(picture("a.png", {{0, 0}}), "a", "x");
    // The fake returns index 1 for the next choice box, which is the second button, "Show in
    // &folder".
    dialogs.chosenButtons.push_back(1);
    click("Command3_0");
    ASSERT_FALSE(dialogs.choiceButtons.empty());
    // Exactly two choices are offered, because the database was not opened from a file elsewhere.
    EXPECT_EQ(dialogs.choiceButtons.back(),
              (QStringList{"Send to calculator\u2026", "Show in &folder"}));
    // The written file is named games.89y here, while newDatabase("fresh", false) below yields
    // fresh.9xy.
    EXPECT_TRUE(dialogs.texts().last().contains(at("games.89y")));
    EXPECT_EQ(dialogs.foldersShown, QStringList{programDir.path()});
}

// Each case types a path into the Create as dialog and checks the file that is actually written,
// and that the working folder stays untouched.
TEST_F(WizardMenuTest, CreateAsWritesWhereTheUserChoseWithTheModelsExtension) {
    QTemporaryDir elsewhere;
    struct Case {
        const char* label;
        QString typed;
        QString written;
    };
    // "mine" becomes "mine.89y", and "kept.89y" stays as typed. "odd.9xy" becomes "odd.9xy.89y":
    // another extension is kept and this model's extension is appended after it.
    const std::vector<Case> cases = {
        {"extension added", elsewhere.filePath("mine"), elsewhere.filePath("mine.89y")},
        {"extension kept", elsewhere.filePath("kept.89y"), elsewhere.filePath("kept.89y")},
        {"other model's extension", elsewhere.filePath("odd.9xy"),
         elsewhere.filePath("odd.9xy.89y")},
    };
    start();
    newDatabase("games", true);
    addIcon(picture("a.png", {{0, 0}}), "a", "x");
    for (const Case& c : cases) {
        // The fake save dialog returns this queued path for the next trigger.
        dialogs.savePaths.push_back(c.typed);
        action("createAsAction")->trigger();
        EXPECT_TRUE(QFileInfo::exists(c.written)) << c.label;
        // Each time, the dialog suggests the working folder's file, however many times Create as
        // has run before.
        EXPECT_EQ(dialogs.suggestedPaths.last(), at("games.89y")) << c.label;
        EXPECT_EQ(dialogs.saveTitles.last(), "Create as") << c.label;
        const Result<IconFile> back = IconFileReader::read(c.written);
        ASSERT_TRUE(back) << c.label;
        EXPECT_EQ(back->records.size(), 1U) << c.label;
    }
    EXPECT_FALSE(QFileInfo::exists(at("games.89y"))) << "nothing in the working folder";
    // After successful Create as writes, the window reports no unsaved changes.
    EXPECT_FALSE(form->hasUnsavedChanges());
    // Cancelled: nothing written, nothing asked.
    const std::size_t shownBefore = dialogs.shown.size();
    // No save path is queued for this trigger, and the number of shown boxes must stay the same.
    action("createAsAction")->trigger();
    EXPECT_EQ(dialogs.shown.size(), shownBefore);
}

TEST_F(WizardMenuTest, CreateAsLeavesTheOldFileWhenTheWriteFails) {
    // The real disk, except that the chosen file cannot be written.
    class RefusingWrites : public LocalFileSystem {
    public:
        QString refused;
        // Fails only for the one chosen path and passes every other write to the real disk.
        Status writeFile(const QString& path, std::span<const std::uint8_t> bytes) override {
            if (path == refused) {
                return failure("No space left on device");
            }
            return LocalFileSystem::writeFile(path, bytes);
        }
    };
    QTemporaryDir elsewhere;
    RefusingWrites files;
    files.refused = elsewhere.filePath("mine.89y");
    // The file already holds "old", so a failed write must leave those bytes as they were.
    testfiles::write(files.refused, "old");
    // The window is built directly with the refusing file system as its last argument, in place of
    // start().
    form =
        std::make_unique<WizardWindow>(programDir.path(), &dialogs, QString(), QString(), &files);
    newDatabase("games", true);
    addIcon(picture("a.png", {{0, 0}}), "a", "x");
    dialogs.savePaths.push_back(files.refused);
    action("createAsAction")->trigger();
    EXPECT_EQ(testfiles::read(files.refused), "old");
    ASSERT_FALSE(dialogs.shown.empty());
    // The failure appears as a critical box that carries the file system's own message.
    EXPECT_EQ(dialogs.shown.back().icon, UserDialogs::Icon::Critical);
    EXPECT_TRUE(dialogs.shown.back().text.contains("No space left on device"));
    // The database still counts as unsaved, because nothing was written.
    EXPECT_TRUE(form->hasUnsavedChanges());
    EXPECT_FALSE(QFileInfo::exists(at("ksicons.89y"))) << "no converter output left behind";
}

// Each case starts with a file opened from outside the working folder, adds an icon and presses
// Done. Only the third choice writes over the opened file.
TEST_F(WizardMenuTest, DoneOffersToWriteOverTheFileOpenedElsewhereOnlyWhenAsked) {
    struct Case {
        const char* label;
        int button; // -1 for OK
        bool writtenOver;
    };
    for (const Case& c : std::vector<Case>{{"OK", -1, false}, {"write over", 2, true}}) {
        // The fake dialogs are reset so queued answers and records from the previous case do not
        // leak into this one.
        dialogs = FakeDialogs{};
        const QString opened = calcFileOf("theirs.89y", 1, TargetModel::Ti89);
        const QByteArray before = testfiles::read(opened);
        start();
        dialogs.files.push_back(opened);
        click("Command1_1");
        addIcon(picture("a.png", {{0, 0}}), "a", "x");
        // Index 2 picks the third button, "&Write over theirs.89y too", while -1 takes the box's
        // OK.
        dialogs.chosenButtons.push_back(c.button);
        click("Command3_0");
        ASSERT_FALSE(dialogs.choiceButtons.empty()) << c.label;
        EXPECT_EQ(dialogs.choiceButtons.back().size(), 3) << c.label;
        EXPECT_EQ(dialogs.choiceButtons.back().last(), "&Write over theirs.89y too") << c.label;
        EXPECT_TRUE(dialogs.texts().last().contains(opened)) << c.label;
        const Result<IconFile> back = IconFileReader::read(opened);
        ASSERT_TRUE(back) << c.label;
        // The file started with 1 record. After writing over it holds that record plus the new
        // icon, 2 in all; otherwise it still has 1.
        EXPECT_EQ(back->records.size(), c.writtenOver ? 2U : 1U) << c.label;
        if (c.writtenOver) {
            // When written over, the opened file's bytes match the working folder's copy of the
            // same name.
            EXPECT_EQ(testfiles::read(opened), testfiles::read(at("theirs.89y"))) << c.label;
        } else {
            EXPECT_EQ(testfiles::read(opened), before) << c.label;
        }
        // The window and both files are removed, so the next case builds theirs.89y anew and finds
        // no working-folder copy.
        form.reset();
        QFile::remove(opened);
        QFile::remove(at("theirs.89y"));
    }
}

// The write-over choice is left out when the opened file is already the working folder's own file,
// or when it belongs to another model.
TEST_F(WizardMenuTest, DoneOffersNoWriteOverForAFileOfTheWorkingFolderOrAnotherModel) {
    QFile::copy(calcFileOf("here.89y", 1, TargetModel::Ti89), at("here.89y"));
    start();
    dialogs.files.push_back(at("here.89y"));
    click("Command1_1");
    addIcon(picture("a.png", {{0, 0}}), "a", "x");
    // Approves the question about overwriting here.89y in the working folder, so Done can go
    // ahead.
    dialogs.answers.push_back(true); // overwrite here.89y
    click("Command3_0");
    ASSERT_FALSE(dialogs.choiceButtons.empty());
    EXPECT_EQ(dialogs.choiceButtons.back().size(), 2) << "the working folder's own file";
    form.reset();

    start();
    // Opened from another folder, but the database became a TI-92 Plus one.
    dialogs.files.push_back(calcFileOf("theirs.89y", 1, TargetModel::Ti89));
    click("Command1_1");
    // Returns to setup, picks Option1_0 and goes back to the summary, which changes the database's
    // model away from the opened file's model.
    click("Command3_1");
    widget<QRadioButton>("Option1_0")->setChecked(true);
    click("Command2");
    click("Command3_0");
    ASSERT_FALSE(dialogs.choiceButtons.empty());
    EXPECT_EQ(dialogs.choiceButtons.back().size(), 2) << "a TI-89 file for a TI-92 Plus database";
}

// Opens a new icon in each language and checks the default name and comment that the editor's
// fields are given.
TEST_F(WizardMenuTest, ANewIconsDefaultsSpeakTheWindowsLanguage) {
    struct Case {
        const char* locale;
        const char* name;
        const char* comment;
    };
    for (const Case& c : std::vector<Case>{{"C", "new", "(none)"},
                                           {"fr_FR", "nouveau", "(aucun)"},
                                           {"de_DE", "neu", "(keiner)"}}) {
        translations::install(QLocale(QString::fromLatin1(c.locale)));
        start();
        newDatabase("games", false);
        // Command3_2 opens the editor for a new icon, and Text3_1 and Text3_2 hold its defaults.
        click("Command3_2");
        EXPECT_EQ(text("Text3_1"), c.name) << c.locale;
        EXPECT_EQ(text("Text3_2"), c.comment) << c.locale;
        form.reset();
    }
    translations::uninstall();
}

// Each listed item must be the very action that its page or window exposes, placed in its menu,
// and the only action of that name.
TEST_F(WizardMenuTest, EveryItemForAPagesButtonIsTheActionItsPageHolds) {
    start();
    auto* summary = form->findChild<SummaryPage*>();
    auto* explorer = form->findChild<ExplorerPage*>();
    auto* startPage = form->findChild<StartPage*>();
    ASSERT_TRUE(summary != nullptr && explorer != nullptr && startPage != nullptr);
    struct Case {
        const char* menu;
        const char* item;
        QAction* owned;
    };
    for (const Case& c : std::vector<Case>{
             {"fileMenu", "newMenuAction", action("newMenuAction")},
             {"fileMenu", "mergeMenuAction", summary->mergeAction()},
             {"fileMenu", "createMenuAction", summary->createAction()},
             {"editMenu", "undoAction", action("undoAction")},
             {"editMenu", "addMenuAction", summary->addIconAction()},
             {"editMenu", "modifyMenuAction", explorer->modifyAction()},
             {"editMenu", "deleteMenuAction", explorer->deleteAction()},
             {"editMenu", "sortMenuAction", explorer->sortAction()},
             {"calculatorMenu", "programIconsAction", form->programIconsAction()},
         }) {
        // A null here means the page or window does not expose that action, which stops the test
        // before it is dereferenced.
        ASSERT_NE(c.owned, nullptr) << c.item;
        EXPECT_EQ(c.owned->objectName(), QString::fromLatin1(c.item));
        // The comparison is by pointer, so a copy with the same name and text would fail.
        EXPECT_TRUE(menu(c.menu)->actions().contains(c.owned)) << c.item;
        // One action of that name in the whole window: the menu's item is no copy.
        EXPECT_EQ(form->findChildren<QAction*>(QString::fromLatin1(c.item)).size(), 1) << c.item;
    }
}

// Tries all four combinations of page current and button enabled. The action must be enabled, and
// must click the button, only when both are true.
TEST_F(WizardMenuTest, APagesButtonActionPressesItOnlyWhileThePageIsCurrentAndItEnabled) {
    struct Case {
        bool current;
        bool buttonEnabled;
    };
    for (const Case& c :
         std::vector<Case>{{false, false}, {false, true}, {true, false}, {true, true}}) {
        QWidget window;
        auto* page = new OneButtonPage(&window);
        // Counts every clicked() signal the button emits, including one caused by triggering the
        // action.
        QSignalSpy clicks(page->button, &QPushButton::clicked);
        page->setCurrent(c.current);
        page->button->setEnabled(c.buttonEnabled);
        const bool works = c.current && c.buttonEnabled;
        EXPECT_EQ(page->action->isEnabled(), works) << c.current << c.buttonEnabled;
        // A disabled action's trigger() emits nothing, so the button is clicked only when works is
        // true.
        page->action->trigger();
        EXPECT_EQ(clicks.size(), works ? 1 : 0) << c.current << c.buttonEnabled;
        // The shortcut comes from the button's "&Go" mnemonic, which gives Alt+G.
        EXPECT_EQ(page->action->shortcut(), QKeySequence(QStringLiteral("Alt+G")));
        // The page's whole area disabled (a box up) disables the action with its button.
        window.setEnabled(false);
        EXPECT_FALSE(page->action->isEnabled());
    }
}

// Builds a bar from actions handed to it in a plain window, with no named page widgets to look up.
// It checks which items the bar shows, and how the current page switches them.
TEST_F(WizardMenuTest, ABarHandedItsActionsNeedsNothingNamedInItsWindow) {
    // A window of unnamed pages, none of them a wizard page by its name.
    QWidget window;
    QUndoStack stack;
    auto* plain = new OneButtonPage(&window);
    auto* editing = new OneButtonPage(&window);
    // Each made action has no object name, so the bar can only know it through the handed struct.
    auto make = [&window] { return new QAction(QStringLiteral("x"), &window); };
    QAction* send = make();
    QAction* pageOnly = make();
    QMenu recent;
    QAction* kept = recent.addAction(QStringLiteral("kept.89y"));
    WizardMenuBar::PageActions first;
    first.page = plain;
    WizardMenuBar::PageActions second;
    second.page = editing;
    second.send = send;
    // Only the second page has a Send, a page-only calculator item and undo.
    second.calculator = {pageOnly};
    second.undoable = true;
    // create is the second page's button action, so Create as can follow that button's state.
    WizardMenuBar::WindowActions handed{.newDatabase = make(),
                                        .openDatabase = make(),
                                        .undo = make(),
                                        .redo = make(),
                                        .recent = &recent,
                                        .merge = make(),
                                        .create = editing->action,
                                        .addIcon = make(),
                                        .modify = make(),
                                        .deleteEntry = make(),
                                        .sort = make(),
                                        .pages = {first, second}};
    const std::set<QAction*> given = {
        handed.newDatabase, handed.openDatabase, handed.undo,    handed.redo,
        handed.merge,       handed.create,       handed.addIcon, handed.modify,
        handed.deleteEntry, handed.sort,         send,           pageOnly};
    // The bar is built from the window, the undo stack, the fake dialogs and the handed actions.
    WizardMenuBar bar(&window, stack, dialogs, handed);
    bar.refresh();

    // Each item is a handed action or one of the bar's own, found by nothing else.
    const std::set<QString> barsOwn = {"recentMenuAction", "createAsAction", "exitAction",
                                       "sendStandIn",      "receiveStandIn", "cableAction",
                                       "helpAction",       "aboutAction"};
    std::set<QAction*> shown;
    for (QAction* a : itemsOf(bar)) {
        // Any shown item that was not handed in must be one of the bar's own, by object name.
        if (!given.contains(a)) {
            EXPECT_TRUE(barsOwn.contains(a->objectName())) << a->objectName().toStdString();
        }
        shown.insert(a);
    }
    for (QAction* a : given) {
        EXPECT_TRUE(shown.contains(a) || a == send) << "each handed action is shown";
    }
    // The bar shows the entries of the handed recent menu in its own recent submenu.
    EXPECT_EQ(bar.findChild<QMenu*>(QStringLiteral("recentMenuOfBar"))->actions(),
              QList<QAction*>{kept});

    // A step is pushed so undo has something to do, yet it stays off while the first page, which
    // is not undoable, is in effect.
    stack.push(new QUndoCommand(QStringLiteral("Step")));
    QAction* createAs = bar.findChild<QAction*>(QStringLiteral("createAsAction"));
    // The first page, as the window starts: no undo, the stand-in for Send, no page-only item.
    EXPECT_FALSE(handed.undo->isEnabled());
    EXPECT_FALSE(pageOnly->isEnabled());
    // Create as is off here because it follows the editing page's button action, and that page is
    // not current.
    EXPECT_FALSE(createAs->isEnabled()) << "the second page's button is not current";
    auto* calculator = bar.findChild<QMenu*>(QStringLiteral("calculatorMenu"));
    ASSERT_NE(calculator, nullptr);
    EXPECT_EQ(calculator->actions().first()->objectName(), "sendStandIn");
    EXPECT_FALSE(calculator->actions().contains(send));

    // As the window says so, the second page: its Send, its item, undo, and "Create as" with
    // its button's action.
    plain->setCurrent(false);
    editing->setCurrent(true);
    bar.showPage(1);
    EXPECT_TRUE(handed.undo->isEnabled());
    // Undo's text now names the pushed step's text.
    EXPECT_EQ(readable(handed.undo->text()), "Undo Step");
    EXPECT_TRUE(pageOnly->isEnabled());
    EXPECT_TRUE(createAs->isEnabled());
    EXPECT_EQ(calculator->actions().first(), send);
}

// A database written or opened is among the recent ones at once, in the menu of every page.
TEST_F(WizardMenuTest, TheRecentDatabasesFollowEveryCreateOnEveryPage) {
    start();
    newDatabase("fresh", false);
    addIcon(picture("a.png", {{0, 0}}), "a", "x");
    // Done writes fresh.9xy, and refresh re-reads the recent list as opening the File menu would.
    click("Command3_0");
    widget<WizardMenuBar>("menuBar")->refresh();
    EXPECT_TRUE(action("recentMenuAction")->isEnabled());
    const QList<QAction*> recent = menu("recentMenuOfBar")->actions();
    ASSERT_FALSE(recent.isEmpty());
    // The newest database is first in the recent submenu.
    EXPECT_TRUE(recent.first()->text().contains("fresh.9xy"))
        << recent.first()->text().toStdString();
}

// For each locale, loads the help page and checks that it has one anchor per wizard page, the same
// anchors in every language, and each menu's title in bold.
TEST_F(WizardMenuTest, TheHelpHasASectionForEveryPageAndNamesTheMenusInEveryLanguage) {
    std::set<QString> englishAnchors;
    for (const char* locale : {"C", "fr_FR", "de_DE"}) {
        translations::install(QLocale(QString::fromLatin1(locale)));
        start();
        // mid(3) drops "qrc" and keeps the colon, so "qrc:/help/x.html" becomes the resource path
        // ":/help/x.html".
        QFile page(HelpWindow::pageUrl().mid(3)); // "qrc:/help/..." as a resource path
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << locale;
        const QString help = QString::fromUtf8(page.readAll());
        // Translated pages end in the locale's language code, so fr_FR loads a file ending
        // "_fr.html". The C locale is not checked this way.
        if (std::string(locale) != "C") {
            EXPECT_TRUE(page.fileName().endsWith(
                QStringLiteral("_%1.html").arg(QString::fromLatin1(locale).left(2))))
                << page.fileName().toStdString();
        }
        std::set<QString> anchors;
        // Captures lowercase anchor names only, so an anchor with capitals or digits would not
        // count.
        const QRegularExpression anchor(QStringLiteral("<a name=\"([a-z]+)\">"));
        for (auto it = anchor.globalMatch(help); it.hasNext();) {
            anchors.insert(it.next().captured(1));
        }
        const QList<WizardPage*> pages = form->findChildren<WizardPage*>();
        // The window holds five wizard pages, and each must name a help topic that appears exactly
        // once as an anchor.
        EXPECT_EQ(pages.size(), 5);
        for (WizardPage* p : pages) {
            EXPECT_FALSE(p->helpTopic().isEmpty()) << p->objectName().toStdString();
            EXPECT_EQ(anchors.count(p->helpTopic()), 1U)
                << locale << " " << p->helpTopic().toStdString();
        }
        // The first locale, C, fixes the set of anchors that every later language must match.
        if (englishAnchors.empty()) {
            englishAnchors = anchors;
        }
        EXPECT_EQ(anchors, englishAnchors) << locale << ": the same sections in every language";
        for (QAction* menu : widget<QMenuBar>("menuBar")->actions()) {
            // Mnemonic markers are removed, so the help names "File" rather than "&File".
            const QString title = QString(menu->text()).remove(QLatin1Char('&'));
            EXPECT_TRUE(help.contains(QStringLiteral("<b>%1</b>").arg(title)))
                << locale << " " << title.toStdString();
        }
        // The icons' pictures live in the database, never beside it.
        EXPECT_FALSE(help.contains(QStringLiteral("-icon.bmp"))) << locale;
        // The window is dropped so the next locale builds its own.
        form.reset();
    }
    translations::uninstall();
}
