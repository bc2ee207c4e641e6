// The safety net: undo and redo of every change of the entries, the question before changes are
// lost, a cancelled "Browse" that keeps the picture, and the size budget.
#include "CalcFileLayout.h"
#include "IconCanvasWidget.h"
#include "IconCodec.h"
#include "ModelContractWatch.h"
#include "Payload.h"
#include "TestFiles.h"
#include "WizardDriver.h"

#include <QAction>
#include <QCloseEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <functional>

namespace {

using testfiles::bitmapOf;
using testfiles::Pixels;

// Fixture that adds three things to WizardDriver: a snapshot of everything an undo must restore,
// the window's undo and redo triggers, and a shared three-icon starting point.
class WizardSafetyNet : public WizardDriver {
public:
    // What the user sees of the entries, and the entries themselves.
    struct State {
        // The entries as the database holds them. The three string lists below are what list0,
        // Combo1 and the grid show, so a step that restores the data but not a view still makes
        // two snapshots differ.
        std::vector<IconEntry> entries;
        std::string name;
        TargetModel model;
        QStringList numbers;
        QStringList names;
        QStringList grid;
        // Defaulted equality compares every member in order, so snapshots match only when the data
        // and all three views agree.
        bool operator==(const State&) const = default;
    };
    // Reads straight from form, so form must already have been made by start().
    State state() const {
        return {form->database().entries(),
                form->database().dbName,
                form->database().targetModel,
                items("list0"),
                items("Combo1"),
                gridNames()};
    }

    // Triggers the window's own actions, found by object name, so the test goes through whatever
    // those actions are connected to rather than through the undo stack itself.
    void undo() { form->findChild<QAction*>("undoAction")->trigger(); }
    void redo() { form->findChild<QAction*>("redoAction")->trigger(); }

    // Three icons, "c", "a", "b", on the summary page of a TI-92 Plus database.
    void threeIcons() {
        start();
        newDatabase("db", false);
        // Each add is one undo step. The first test counts on this: it undoes two of the adds and
        // expects one entry left. The three comments differ and the last is empty, so edits and
        // sorts have distinct values to move.
        addIcon(picture("c.png", {{0, 0}}), "c", "third");
        addIcon(picture("a.png", {{1, 1}}), "a", "first");
        addIcon(picture("b.png", {{2, 2}}), "b", "");
    }
};

// One row of the undo table: a label for SCOPED_TRACE, the change under test, and an optional
// preparation.
struct UndoCase {
    const char* label;
    std::function<void(WizardSafetyNet&)> act;
    // Steps of their own before the change (undone first at the end), for changes that need them.
    std::function<void(WizardSafetyNet&)> prepare = {};
    // How many undo steps prepare pushes. The cleanup undoes exactly that many after the change,
    // so only the three adds are left underneath.
    int preparedSteps = 0;
};

} // namespace

// Each change, undone, leaves the database and both lists exactly as they were; redone, exactly
// as the change left them; the page the user is on stays.
TEST_F(WizardSafetyNet, EveryChangeIsUndoneAndRedoneWhole) {
    const std::vector<UndoCase> cases = {
        {"add",
         [](WizardSafetyNet& t) {
             // A fourth entry, so the grid and both lists grow by one.
             t.addIcon(t.picture("d.png", {{3, 3}}), "d", "new");
         }},
        {"modify",
         [](WizardSafetyNet& t) {
             // The whole edit of row 1 (picture, name and comment) is confirmed with Command4_0,
             // and a single undo must take all of it back.
             t.click("Command3_3");
             t.pick("list0", 1);
             t.click("Command5_2");
             t.dialogs.files.push_back(t.picture("m.png", {{4, 4}}));
             t.click("Command4_1");
             t.type("Text3_1", "changed");
             t.type("Text3_2", "a longer comment than before");
             t.click("Command4_0");
         }},
        {"delete",
         [](WizardSafetyNet& t) {
             t.click("Command3_3");
             t.pick("list0", 1);
             t.click("Command5_1");
         }},
        {"sort",
         [](WizardSafetyNet& t) {
             // Names c, a, b sort to a, b, c, so the sort really changes the order and ASSERT_NE
             // holds.
             t.click("Command3_3");
             t.click("Command5_3");
         }},
        {"merge",
         [](WizardSafetyNet& t) {
             // A TI-89 file merged into the TI-92 Plus database. The undo must restore the model
             // as well as the entries.
             t.dialogs.files.push_back(t.calcFileOf("more.89y", 2, TargetModel::Ti89));
             t.click("Command3_4");
         }},
        {"drop",
         [](WizardSafetyNet& t) {
             // Two pictures dropped at once, one with no pixels set. Both must come back as one
             // step.
             t.drop("Frame1_2", {t.picture("x.png", {{5, 5}}), t.picture("y.png", {})});
         }},
        {"move in the grid",
         [](WizardSafetyNet& t) {
             t.click("Command3_3");
             // Moves the first icon to position 3 of the three-icon grid.
             t.dragIcon(0, 3);
         }},
        {"delete the last entry",
         [](WizardSafetyNet& t) {
             t.click("Command3_3");
             // Row 2 is the last row, so the selection has no row after it to move to.
             t.pick("list0", 2);
             t.click("Command5_1");
         }},
        {"delete the only entry", [](WizardSafetyNet& t) { t.click("Command5_1"); },
         [](WizardSafetyNet& t) {
             t.click("Command3_3");
             t.click("Command5_1");
             t.click("Command5_1");
         },
         2},
        {"change of name and model",
         [](WizardSafetyNet& t) {
             // Renames the database and switches the model through the setup page, with both
             // confirmed by Command2 as one step.
             t.click("Command3_1");
             t.type("Text1", "renamed");
             t.widget<QRadioButton>("Option1_1")->setChecked(true);
             t.click("Command2");
         }},
        {"merge of the same model",
         [](WizardSafetyNet& t) {
             // The model stays the same here, so the entries alone must make the snapshots differ.
             t.dialogs.files.push_back(t.calcFileOf("same.9xy", 2, TargetModel::Ti92PlusV200));
             t.click("Command3_4");
         }},
        {"receive",
         [](WizardSafetyNet& t) {
             t.dialogs.received.push_back(t.calcFileOf("got.89y", 3, TargetModel::Ti89));
             // The received file is queued in the fake dialogs before the action is triggered from
             // Frame1_2's own actions.
             t.widget("Frame1_2")->findChild<QAction*>("receiveAction")->trigger();
         }},
        {"comments shortened for Create!",
         [](WizardSafetyNet& t) {
             t.dialogs.answers.push_back(true); // shorten them
             t.click("Command3_0");
         },
         [](WizardSafetyNet& t) {
             // Two prepared steps: a 26-character comment, then a merge of a TI-89 file, which the
             // Create case shows makes the model one whose comments hold 20 characters. Create!
             // then finds a comment too long.
             t.click("Command3_3");
             t.click("Command5_2");
             t.type("Text3_2", "abcdefghijklmnopqrstuvwxyz");
             t.click("Command4_0");
             t.click("Command5_0");
             t.dialogs.files.push_back(t.calcFileOf("more.89y", 1, TargetModel::Ti89));
             t.click("Command3_4");
         },
         2},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts a fresh wizard and ends with form.reset(), so no undo history carries
        // from one row to the next.
        threeIcons();
        // The one model of the entries and the shapes the index list and the grid see it in.
        const ModelContractWatch contract(
            {&form->document().entries(), widget<QComboBox>("list0")->model(), grid()->model()});
        if (c.prepare) {
            c.prepare(*this);
        }
        // ASSERT_NE below keeps a change that does nothing from passing as perfectly undone.
        const State before = state();
        c.act(*this);
        const State after = state();
        // The page is recorded after the change, because undo must not move the user back to where
        // the change began.
        const int page = visiblePage();
        ASSERT_NE(after, before);
        undo();
        EXPECT_EQ(state(), before);
        EXPECT_EQ(visiblePage(), page);
        redo();
        EXPECT_EQ(state(), after);
        undo();
        for (int i = 0; i < c.preparedSteps; ++i) {
            undo();
        }
        undo(); // and the adds before it, one by one
        undo();
        // Three adds minus the two undone leave 1. If the prepared steps or the change took a
        // different number of undo steps, this count would differ.
        EXPECT_EQ(form->database().entryCount(), 1);
        EXPECT_EQ(ModelContractWatch::breaches(), QStringList{});
        form.reset();
    }
}

TEST_F(WizardSafetyNet, UndoingADeleteShowsTheEntryBackAndTheKeysWork) {
    threeIcons();
    // The window is shown and made active so that the Ctrl+Z key clicks below reach the window's
    // shortcuts.
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    click("Command3_3");
    pick("list0", 1);
    // The first delete removes "a" (row 1). The second removes "c", leaving only "b".
    click("Command5_1");
    click("Command5_1");
    EXPECT_EQ(items("Combo1"), QStringList{"b"});
    // The keys go to the delete button. Undo brings back the entry deleted last, "c", and shows
    // its comment "third".
    QTest::keyClick(widget("Command5_1"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(items("Combo1"), (QStringList{"c", "b"}));
    EXPECT_EQ(text("Text4_0"), "third") << "the entry that came back is shown";
    QTest::keyClick(widget("Command5_1"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(items("Combo1"), (QStringList{"c", "a", "b"}));
    // The second undo puts "a" back at row 1, and both lists select it there.
    EXPECT_EQ(selected("list0"), 1);
    EXPECT_EQ(selected("Combo1"), 1);
    EXPECT_EQ(text("Text4_0"), "first");
    // Ctrl+Shift+Z redoes the deletion of "a".
    QTest::keyClick(widget("Command5_1"), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(items("Combo1"), (QStringList{"c", "b"}));

    // In the editor Ctrl+Z belongs to the fields.
    click("Command5_2");
    const int count = form->database().entryCount();
    // In the editor, Ctrl+Z in Text3_1 must leave the database untouched; an unchanged entry count
    // shows no database undo ran.
    QTest::keyClick(widget("Text3_1"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->database().entryCount(), count);
}

TEST_F(WizardSafetyNet, UndoingASortOfEqualNamesRestoresTheirOrder) {
    start();
    newDatabase("db", false);
    const std::vector<std::pair<QString, QString>> icons = {
        {"b", "1"}, {"a", "2"}, {"b", "3"}, {"", "4"}, {"a", "5"}, {"abcdefgh", "6"}, {"abc", "7"}};
    for (const auto& [name, comment] : icons) {
        addIcon(picture(comment + ".png", {}), name, comment);
    }
    const std::vector<IconEntry> before = form->database().entries();
    click("Command3_3");
    click("Command5_3");
    QStringList comments;
    for (const IconEntry& e : form->database().entries()) {
        comments << QString::fromStdString(e.comment);
    }
    // Traced: "" (4), a (2), a (5), abc (7), abcdefgh (6), b (1), b (3). Equal names keep the
    // order in which they were added.
    EXPECT_EQ(comments, (QStringList{"4", "2", "5", "7", "6", "1", "3"}));
    undo();
    EXPECT_EQ(form->database().entries(), before);
    // The list shows the original order again, not just the restored data.
    EXPECT_EQ(items("Combo1"), (QStringList{"b", "a", "b", "", "a", "abcdefgh", "abc"}));
}

TEST_F(WizardSafetyNet, UndoingEveryEntryAwayOnTheExplorerReturnsToTheSummary) {
    start();
    newDatabase("db", false);
    addIcon(picture("a.png", {}), "a", "");
    click("Command3_3");
    // Undoing the only add empties the database while the explorer is open. The wizard lands on
    // page 2 with a count of 0 and Command3_3 disabled.
    undo();
    EXPECT_EQ(visiblePage(), 2);
    EXPECT_EQ(text("Text2_2"), "0");
    EXPECT_FALSE(enabled("Command3_3"));
}

namespace {

// One close scenario: the steps before closing, the answers queued for any question, whether a
// question must appear, and whether the close must be accepted.
struct CloseCase {
    const char* label;
    std::function<void(WizardSafetyNet&)> before;
    std::deque<bool> answers;
    bool asked;
    bool closed;
};

} // namespace

TEST_F(WizardSafetyNet, ClosingAsksExactlyWhenChangesAreNotWritten) {
    const auto add = [](WizardSafetyNet& t) {
        t.newDatabase("db", false);
        t.addIcon(t.picture("a.png", {}), "a", "");
    };
    const std::vector<CloseCase> cases = {
        {"nothing done", [](WizardSafetyNet&) {}, {}, false, true},
        {"an empty new database",
         [](WizardSafetyNet& t) { t.newDatabase("db", true); },
         {},
         false,
         true},
        {"an icon added, No", add, {false}, true, false},
        {"an icon added, Yes", add, {true}, true, true},
        {"added and created",
         [&](WizardSafetyNet& t) {
             // Create! writes the file, so nothing is left unwritten and closing asks nothing.
             add(t);
             t.click("Command3_0");
         },
         {},
         false,
         true},
        {"created, then deleted",
         [&](WizardSafetyNet& t) {
             // A deletion after Create! makes the database unwritten again, and No keeps the
             // window.
             add(t);
             t.click("Command3_0");
             t.click("Command3_3");
             t.click("Command5_1");
         },
         {false},
         true,
         false},
        {"added, then undone",
         [&](WizardSafetyNet& t) {
             // Undoing back to the state with no changes counts as no change: no question.
             add(t);
             t.undo();
         },
         {},
         false,
         true},
        {"a file opened",
         [](WizardSafetyNet& t) {
             t.dialogs.files.push_back(t.calcFileOf("o.9xy", 3, TargetModel::Ti92PlusV200));
             t.click("Command1_1");
         },
         {},
         false,
         true},
        {"a file opened, then its model changed",
         [](WizardSafetyNet& t) {
             // Only the model changes after opening, yet that alone makes closing ask.
             t.dialogs.files.push_back(t.calcFileOf("o.9xy", 3, TargetModel::Ti92PlusV200));
             t.click("Command1_1");
             t.click("Command3_1");
             t.widget<QRadioButton>("Option1_1")->setChecked(true);
             t.click("Command2");
         },
         {false},
         true,
         false},
        {"the setup page passed again without a change",
         [](WizardSafetyNet& t) {
             t.dialogs.files.push_back(t.calcFileOf("o.9xy", 3, TargetModel::Ti92PlusV200));
             t.click("Command1_1");
             // Passing the setup page again without changes must not count as a change.
             t.click("Command3_1");
             t.click("Command2");
         },
         {},
         false,
         true},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.label);
        start();
        c.before(*this);
        // Counted before closing, since the steps above may already have shown boxes.
        const std::size_t shown = dialogs.shown.size();
        dialogs.answers = c.answers;
        QCloseEvent event;
        // A close event sent straight to the window; if it is still accepted afterwards, the
        // window agreed to close.
        QApplication::sendEvent(form.get(), &event);
        EXPECT_EQ(event.isAccepted(), c.closed);
        ASSERT_EQ(dialogs.shown.size(), shown + (c.asked ? 1 : 0));
        if (c.asked) {
            EXPECT_TRUE(dialogs.shown.back().question);
            EXPECT_TRUE(dialogs.shown.back().text.contains("has not written yet"));
        }
        form.reset();
    }
}

TEST_F(WizardSafetyNet, NoKeepsTheWindowAndItsScratchFiles) {
    start();
    newDatabase("db", false);
    addIcon(picture("a.png", {}), "a", "");
    // A scratch picture in the folder. It must survive a refused close and be gone after an
    // accepted one.
    testfiles::write(at("temp1.bmp"), "x");
    form->show();
    dialogs.answers = {false};
    // No makes close() return false and keeps the window shown.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(QFileInfo::exists(at("temp1.bmp"))) << "no clean-up while the window stays";
    dialogs.answers = {true};
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(QFileInfo::exists(at("temp1.bmp")));
}

TEST_F(WizardSafetyNet, CancellingBrowseKeepsThePictureChosen) {
    const Pixels first = {{0, 0}}, second = {{7, 7}};
    start();
    newDatabase("db", false);
    click("Command3_2");
    const QString path = picture("first.png", first);
    // Only one file is queued, so the second Browse finds none and counts as cancelled.
    dialogs.files.push_back(path);
    click("Command4_1");
    click("Command4_1"); // cancelled
    EXPECT_EQ(text("Text3_0"), path);
    // The canvas still holds the first picture, compared pixel by pixel.
    EXPECT_EQ(sampleCanvas(widget<IconCanvasWidget>("Picture2")->canvas()), bitmapOf(first));
    click("Command4_0");
    EXPECT_EQ(form->database().entryCount(), 1);

    // In Modify mode too, on the entry's own picture.
    click("Command3_3");
    click("Command5_2");
    // In Modify mode, a cancelled Browse keeps the entry's own path and picture. The Browse after
    // it takes the newly queued one.
    click("Command4_1");
    EXPECT_EQ(text("Text3_0"), path);
    EXPECT_EQ(sampleCanvas(widget<IconCanvasWidget>("Picture2")->canvas()), bitmapOf(first));
    dialogs.files.push_back(picture("second.png", second));
    click("Command4_1");
    EXPECT_EQ(sampleCanvas(widget<IconCanvasWidget>("Picture2")->canvas()), bitmapOf(second));
}

TEST_F(WizardSafetyNet, TheCountTellsTheBudgetAndCrossingItIsSaidAtOnce) {
    start();
    newDatabase("db", false);
    // An empty database takes 6 bytes.
    EXPECT_EQ(widget("Text2_2")->toolTip(), "0 icons, 6 of 65,511 bytes");
    addIcon(picture("a.png", {}), "a", "x");
    // 88 = 6 + 82 for one icon.
    EXPECT_EQ(widget("Text2_2")->toolTip(), "1 icon, 88 of 65,511 bytes");

    // 798 icons of 82 bytes fill a file to 65,442 bytes: the next two additions cross.
    form.reset();
    start();
    dialogs.files.push_back(calcFileOf("full.9xy", 798, TargetModel::Ti92PlusV200));
    click("Command1_1");
    EXPECT_EQ(widget("Text2_2")->toolTip(), "798 icons, 65,442 of 65,511 bytes");
    const std::size_t quiet = dialogs.shown.size();
    // Opening a file still under the limit shows no box.
    EXPECT_EQ(quiet, 0u);
    addIcon(picture("b.png", {}), "b", "");
    // 65,442 + 82 = 65,524, which is 13 bytes over 65,511. Any single icon crosses, since only 69
    // bytes were left.
    EXPECT_EQ(widget("Text2_2")->toolTip(), "799 icons, 65,524 of 65,511 bytes");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown.back().icon, UserDialogs::Icon::Information);
    EXPECT_EQ(dialogs.shown.back().text,
              "The icons now take 65,524 bytes; one calculator file holds at most 65,511.\n"
              "\"Create!\" will refuse the database until some icons are deleted.");
    EXPECT_EQ(form->database().entryCount(), 799) << "the icons stay";
    // The 800th icon stays over the limit without crossing it again, so no second box appears.
    addIcon(picture("c.png", {}), "c", "");
    EXPECT_EQ(dialogs.shown.size(), 1u) << "said once, when the limit is crossed";

    // Back under the limit, a merge crosses it again, and so does a drop.
    undo();
    undo();
    dialogs.files.push_back(calcFileOf("two.9xy", 2, TargetModel::Ti92PlusV200));
    // 65,442 + 2 × 82 = 65,606.
    click("Command3_4");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_TRUE(dialogs.shown.back().text.startsWith("The icons now take 65,606 bytes"));
    undo();
    // Once the merge is undone, dropping one picture gives 65,524 again: the third box, and 799
    // entries.
    drop("Frame1_2", {picture("d.png", {})});
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_TRUE(dialogs.shown.back().text.startsWith("The icons now take 65,524 bytes"));
    EXPECT_EQ(form->database().entryCount(), 799);
}

namespace {

struct SwitchCase {
    const char* label;
    // Only read when onSummary is true. Otherwise the file is opened from the start page with
    // Command1_1.
    bool ti89Database; // a database of the summary page; false: the start page's
    bool onSummary;
    bool said;
};

} // namespace

// A TI-89 file merged into a TI-92 Plus / Voyage 200 database makes it a TI-89 one, which the
// window says in one line naming the file; merged into a TI-89 database, or opened, it switches
// nothing to tell.
TEST_F(WizardSafetyNet, AMergeThatMakesTheDatabaseATi89OneSaysSo) {
    const std::vector<SwitchCase> cases = {
        {"merged into a TI-92 Plus database", false, true, true},
        {"merged into a TI-89 database", true, true, false},
        {"opened", false, false, false},
    };
    // The one line expected, naming the merged file.
    const QString line = "more.89y is a TI-89 file: the database is a TI-89 one now.";
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.label);
        start();
        if (c.onSummary) {
            newDatabase("db", c.ti89Database);
        }
        // Cleared so that boxes from start-up or the new database do not count.
        dialogs.shown.clear();
        dialogs.files.push_back(calcFileOf("more.89y", 2, TargetModel::Ti89));
        click(c.onSummary ? "Command3_4" : "Command1_1");
        // The model becomes TI-89 in all three cases; only the merge into a TI-92 Plus database
        // shows the line.
        EXPECT_EQ(form->database().targetModel, TargetModel::Ti89);
        EXPECT_EQ(text("Text2_1"), "TI-89");
        EXPECT_EQ(dialogs.texts(), c.said ? QStringList{line} : QStringList{});
        form.reset();
    }
}

// "Create!" never writes a comment longer than the model holds without the user's answer: No
// goes back with nothing written or changed; Yes shortens them as one step Ctrl+Z takes back.
TEST_F(WizardSafetyNet, CreateOfCommentsLongerThanTheModelHoldsAsksFirst) {
    for (const bool shorten : {false, true}) {
        SCOPED_TRACE(shorten ? "shortened" : "back");
        start();
        newDatabase("db", false);
        addIcon(picture("a.png", {{1, 1}}), "a", "abcdefghijklmnopqrstuvwxyz");
        addIcon(picture("b.png", {{2, 2}}), "b", "fits");
        // The merge makes the model one whose comments hold 20 characters, so "a"'s 26-character
        // comment is too long. Its undo step comes before steps is counted.
        dialogs.files.push_back(calcFileOf("more.89y", 1, TargetModel::Ti89));
        click("Command3_4");
        const std::vector<IconEntry> before = form->database().entries();
        const int steps = form->undoStack().count();
        dialogs.shown.clear();
        dialogs.answers = {shorten};
        click("Command3_0");
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_TRUE(dialogs.shown.front().question);
        EXPECT_EQ(dialogs.shown.front().text,
                  "A TI-89 comment holds 20 characters; these are longer:\n"
                  "1. a: \"abcdefghijklmnopqrstuvwxyz\" (26 characters)\n"
                  "Shorten them to 20 characters? (No goes back.)");
        // db.89y is written only after Yes.
        EXPECT_EQ(QFileInfo::exists(at("db.89y")), shorten);
        if (!shorten) {
            EXPECT_EQ(form->database().entries(), before);
            // No pushes no undo step, and the question is the only box shown.
            EXPECT_EQ(form->undoStack().count(), steps);
            EXPECT_EQ(dialogs.shown.size(), 1u);
        } else {
            // The long comment is cut to its first 20 characters; the one that fits stays.
            EXPECT_EQ(form->database().entry(1).comment, "abcdefghijklmnopqrst");
            EXPECT_EQ(form->database().entry(2).comment, "fits");
            // The file was written, so nothing is left unwritten, yet one undo still restores the
            // long comment.
            EXPECT_FALSE(form->hasUnsavedChanges());
            undo();
            EXPECT_EQ(form->database().entries(), before);
        }
        form.reset();
    }
}

// A rename through Change is a step of its own: undoing and redoing a Merge before it leaves it.
TEST_F(WizardSafetyNet, ARenameSurvivesTheUndoAndRedoOfAMergeBeforeIt) {
    threeIcons();
    dialogs.files.push_back(calcFileOf("more.89y", 2, TargetModel::Ti89));
    click("Command3_4");
    click("Command3_1");
    type("Text1", "renamed");
    click("Command2");
    EXPECT_EQ(form->database().dbName, "renamed");
    EXPECT_EQ(form->database().targetModel, TargetModel::Ti89);

    // Two separate steps: undo takes back the rename first and leaves the merge.
    undo(); // the rename
    EXPECT_EQ(form->database().dbName, "db");
    undo(); // the merge, and the model it brought
    EXPECT_EQ(form->database().entryCount(), 3);
    // Undoing the merge removes its two entries and also restores the TI-92 Plus / Voyage 200
    // model.
    EXPECT_EQ(form->database().targetModel, TargetModel::Ti92PlusV200);
    EXPECT_EQ(text("Text2_0"), "db");
    redo();
    redo();
    EXPECT_EQ(form->database().entryCount(), 5);
    EXPECT_EQ(form->database().dbName, "renamed");
    EXPECT_EQ(text("Text2_0"), "renamed");
    // After both redos, the summary's Text2_0 and the setup page's Text1 show the name again.
    EXPECT_EQ(text("Text1"), "renamed");
}
