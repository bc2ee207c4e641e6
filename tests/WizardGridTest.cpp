// The explorer's grid of all icons: a click picks as the index list does, the keys move through
// it, it follows the lists and every change of the entries, an icon dragged elsewhere is a change
// undone and redone like the others, the grid sits below the page's controls, and the filter
// narrows the grid and both lists alike.
#include "IconCanvasWidget.h"
#include "IconCodec.h"
#include "IconGridView.h"
#include "IconMagnifier.h"
#include "ModelContractWatch.h"
#include "TestFiles.h"
#include "UserSettings.h"
#include "WizardDriver.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <map>

namespace {

using testfiles::bitmapOf;
using testfiles::Pixels;

class WizardGrid : public WizardDriver {
public:
    // What the user sees of the entry picked.
    struct Shown {
        int number;
        int name;
        QString comment;
        IconBitmap picture;
        int grid;
        bool operator==(const Shown&) const = default;
    };

    // The window on screen and active, as clicks and keys need it.
    void startShown() {
        start();
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    static Pixels pixelsOf(int i) { return {{i % kIconSide, i / kIconSide}}; }

    // Icons named after names, the i-th with pixel i black and comment "c<i>", on the explorer
    // page at entry 1.
    void exploreIcons(const QStringList& names) {
        startShown();
        newDatabase("db", false);
        for (int i = 0; i < names.size(); ++i) {
            addIcon(picture(QStringLiteral("p%1.png").arg(i), pixelsOf(i)), names.at(i),
                    QStringLiteral("c%1").arg(i));
            expected[names.at(i)] = bitmapOf(pixelsOf(i));
        }
        click("Command3_3");
    }

    // A calculator file of count icons opened (no change to write), on the explorer page.
    void exploreOpened(int count) {
        startShown();
        dialogs.files.push_back(calcFileOf("many.9xy", count, TargetModel::Ti92PlusV200));
        click("Command1_1");
        ASSERT_EQ(form->database().entryCount(), count);
        click("Command3_3");
    }

    Shown shown() const {
        return {selected("list0"), selected("Combo1"), text("Text4_0"),
                sampleCanvas(widget<IconCanvasWidget>("Picture4_0")->canvas()), gridCurrent()};
    }

    QModelIndex icon(int row) const { return grid()->model()->index(row, 0); }

    // A left click on the icon at row, scrolled into view first.
    void clickIcon(int row) {
        grid()->scrollTo(icon(row));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualRect(icon(row)).center());
    }

    // The pictures the grid shows, as icons, row by row; asking for them fills its store too.
    std::vector<IconBitmap> gridPictures() const {
        std::vector<IconBitmap> shownIcons;
        for (int row = 0; row < grid()->model()->rowCount(); ++row) {
            shownIcons.push_back(inkOf(icon(row).data(Qt::DecorationRole).value<QImage>()));
        }
        return shownIcons;
    }
    // The pictures the grid should show: each entry's own, by its name.
    std::vector<IconBitmap> expectedPictures() const {
        std::vector<IconBitmap> own;
        for (const IconEntry& e : form->database().entries()) {
            own.push_back(expected.at(QString::fromStdString(e.name)));
        }
        return own;
    }
    QStringList databaseNames() const {
        QStringList names;
        for (const IconEntry& e : form->database().entries()) {
            names << QString::fromStdString(e.name);
        }
        return names;
    }

    std::map<QString, IconBitmap> expected; // each icon's picture, by its name
};

} // namespace

TEST_F(WizardGrid, AClickPicksTheIconExactlyAsTheIndexListDoes) {
    exploreIcons({"a", "b", "c", "d", "e", "f"});
    EXPECT_EQ(gridCurrent(), 0) << "Explore shows entry 1 in the grid too";
    for (const int row : {3, 0, 5, 1}) {
        SCOPED_TRACE(row);
        pick("list0", row);
        const Shown byList = shown();
        EXPECT_EQ(byList.grid, row);
        pick("list0", row == 2 ? 4 : 2);
        clickIcon(row);
        EXPECT_EQ(shown(), byList);
        EXPECT_EQ(shown().comment, QStringLiteral("c%1").arg(row));
        EXPECT_EQ(shown().picture, bitmapOf(pixelsOf(row)));
    }
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(form->undoStack().count(), 6) << "picking changes nothing";
}

namespace {

struct KeyCase {
    const char* label;
    Qt::Key key;
    // Where the key starts from and where it leads, in a grid of that many columns.
    std::function<int(int columns)> from;
    std::function<int(int columns)> to;
};

} // namespace

TEST_F(WizardGrid, TheKeysMoveThroughTheGridAndThePageFollows) {
    const auto at = [](int row) { return [row](int) { return row; }; };
    const std::vector<KeyCase> cases = {
        {"Right", Qt::Key_Right, at(4), at(5)},
        {"Left", Qt::Key_Left, at(4), at(3)},
        {"Down", Qt::Key_Down, at(4), [](int columns) { return 4 + columns; }},
        {"Up", Qt::Key_Up, at(40), [](int columns) { return 40 - columns; }},
        {"Home", Qt::Key_Home, at(40), at(0)},
        {"End", Qt::Key_End, at(4), at(299)},
        {"Right from the end of a line", Qt::Key_Right, [](int columns) { return columns - 1; },
         [](int columns) { return columns; }},
        {"Left from the start of a line", Qt::Key_Left, [](int columns) { return 2 * columns; },
         [](int columns) { return 2 * columns - 1; }},
    };
    exploreOpened(300);
    const int columns = grid()->viewport()->width() / grid()->gridSize().width();
    ASSERT_GE(columns, 3);
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.label);
        pick("list0", c.from(columns));
        grid()->setFocus();
        QTest::keyClick(grid(), c.key);
        const int row = c.to(columns);
        EXPECT_EQ(gridCurrent(), row);
        EXPECT_EQ(selected("list0"), row) << "the page shows the icon the keys reached";
        EXPECT_EQ(selected("Combo1"), row);
        EXPECT_TRUE(grid()->viewport()->rect().intersects(grid()->visualRect(icon(row))));
    }

    // A page down and back up, in the same column.
    const int rowsShown = grid()->viewport()->height() / grid()->gridSize().height();
    pick("list0", 2);
    QTest::keyClick(grid(), Qt::Key_PageDown);
    const int down = gridCurrent();
    EXPECT_EQ(down % columns, 2);
    EXPECT_GE(down, 2 + columns);
    EXPECT_LE(down, 2 + columns * std::max(1, rowsShown));
    EXPECT_EQ(selected("list0"), down);
    QTest::keyClick(grid(), Qt::Key_PageUp);
    EXPECT_EQ(gridCurrent(), 2);
    EXPECT_EQ(selected("list0"), 2);
}

TEST_F(WizardGrid, TheGridFollowsTheIndexAndNameLists) {
    exploreOpened(300);
    EXPECT_EQ(gridCurrent(), 0);
    const QRect screen = grid()->viewport()->rect();
    pick("list0", 250);
    EXPECT_EQ(gridCurrent(), 250);
    EXPECT_TRUE(screen.contains(grid()->visualRect(icon(250)))) << "scrolled into view";
    pick("Combo1", 7);
    EXPECT_EQ(gridCurrent(), 7);
    EXPECT_TRUE(screen.contains(grid()->visualRect(icon(7))));
    EXPECT_EQ(grid()->selectionModel()->selectedIndexes(), QModelIndexList{icon(7)});

    // Back on the page after Done, the grid shows entry 1 as the lists do.
    click("Command5_0");
    click("Command3_3");
    EXPECT_EQ(selected("list0"), 0);
    EXPECT_EQ(gridCurrent(), 0);
}

namespace {

struct DragCase {
    const char* label;
    int from;
    int before;
    QStringList order;
    int current; // the row picked afterwards: the icon dragged
};

} // namespace

// A drag is a change like the others: the database, both lists and the grid take the new order,
// with the icon dragged picked; Ctrl+Z puts it back, Ctrl+Shift+Z moves it again.
TEST_F(WizardGrid, ADraggedIconTakesItsPlaceAndCtrlZPutsItBack) {
    const QStringList names = {"a", "b", "c", "d", "e"};
    const std::vector<DragCase> cases = {
        {"forward, between two", 1, 4, {"a", "c", "d", "b", "e"}, 3},
        {"backward, to the front", 4, 0, {"e", "a", "b", "c", "d"}, 0},
        {"past the last", 0, 5, {"b", "c", "d", "e", "a"}, 4},
        {"onto its own place", 2, 2, names, 2},
        {"just behind itself", 2, 3, names, 2},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.label);
        exploreIcons(names);
        clickIcon(c.from); // a drag starts with a press on the icon
        const int changes = form->undoStack().count();
        gridPictures();
        dragIcon(c.from, c.before);
        EXPECT_EQ(databaseNames(), c.order);
        EXPECT_EQ(gridNames(), c.order);
        EXPECT_EQ(items("Combo1"), c.order);
        EXPECT_EQ(gridPictures(), expectedPictures());
        EXPECT_EQ(gridCurrent(), c.current);
        EXPECT_EQ(selected("list0"), c.current);
        EXPECT_EQ(selected("Combo1"), c.current);
        EXPECT_EQ(text("Text4_0"), QStringLiteral("c%1").arg(c.from)) << "the icon dragged";
        const bool moved = c.order != names;
        ASSERT_EQ(form->undoStack().count(), changes + (moved ? 1 : 0));
        if (moved) {
            QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(databaseNames(), names);
            EXPECT_EQ(gridNames(), names);
            EXPECT_EQ(items("Combo1"), names);
            EXPECT_EQ(gridPictures(), expectedPictures());
            EXPECT_EQ(gridCurrent(), c.from);
            EXPECT_EQ(selected("list0"), c.from);
            QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_EQ(databaseNames(), c.order);
            EXPECT_EQ(gridNames(), c.order);
            EXPECT_EQ(gridCurrent(), c.current);
            EXPECT_EQ(text("Text4_0"), QStringLiteral("c%1").arg(c.from));
        }
        form.reset();
    }
}

TEST_F(WizardGrid, AMoveIsAChangeCreateHasNotWritten) {
    exploreOpened(4);
    ASSERT_FALSE(form->hasUnsavedChanges()) << "what was opened is written already";
    dragIcon(0, 3);
    EXPECT_TRUE(form->hasUnsavedChanges());
    dialogs.answers = {false};
    QCloseEvent event;
    QApplication::sendEvent(form.get(), &event);
    EXPECT_FALSE(event.isAccepted());
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_TRUE(dialogs.shown.back().question);
    form->findChild<QAction*>("undoAction")->trigger();
    EXPECT_FALSE(form->hasUnsavedChanges());
    EXPECT_EQ(gridNames(), (QStringList{"m0", "m1", "m2", "m3"}));
}

TEST_F(WizardGrid, TheDropLandsBeforeOrAfterTheIconUnderThePointer) {
    start();
    form->show();
    dialogs.files.push_back(calcFileOf("two lines.9xy", 3, TargetModel::Ti92PlusV200));
    click("Command1_1");
    click("Command3_3");
    auto* view = widget<IconGridView>("iconGrid");
    const int columns = view->viewport()->width() / view->gridSize().width();
    ASSERT_GE(columns, 3);
    // A line and two icons more.
    dialogs.files.push_back(calcFileOf("more.9xy", columns - 1, TargetModel::Ti92PlusV200));
    click("Command5_0");
    click("Command3_4");
    click("Command3_3");
    const int count = columns + 2;
    ASSERT_EQ(view->model()->rowCount(), count);
    const QRect second = view->visualRect(icon(1));
    const QRect endOfLine = view->visualRect(icon(columns - 1));
    const QRect last = view->visualRect(icon(count - 1));
    ASSERT_GT(last.top(), second.top()) << "two lines";
    struct Point {
        const char* label;
        QPoint at;
        int before;
    };
    for (const Point& p : {
             Point{"left half of the second", {second.left() + 2, second.center().y()}, 1},
             Point{"right half of the second", {second.right() - 2, second.center().y()}, 2},
             Point{"left half of a line's first", {2, last.center().y()}, columns},
             Point{"past the end of a line",
                   {view->viewport()->width() - 1, endOfLine.center().y()},
                   columns},
             Point{"right of the last", {last.right() + 5, last.center().y()}, count},
             Point{"below every icon", {second.center().x(), last.bottom() + 10}, count},
         }) {
        EXPECT_EQ(view->dropRowAt(p.at), p.before) << p.label;
    }
}

namespace {

struct ChangeCase {
    const char* label;
    std::function<void(WizardGrid&)> act;
    int page; // where the change leaves the user
};

} // namespace

// Whatever changes the entries, the grid shows them in the order of the lists, each with its own
// picture: none is left from before the change.
TEST_F(WizardGrid, TheGridFollowsEveryChangeOfTheEntries) {
    const std::vector<ChangeCase> cases = {
        {"add",
         [](WizardGrid& t) {
             t.click("Command5_0");
             t.addIcon(t.picture("d.png", {{9, 9}}), "d", "");
             t.expected["d"] = bitmapOf({{9, 9}});
         },
         2},
        {"delete",
         [](WizardGrid& t) {
             t.pick("list0", 0);
             t.click("Command5_1");
         },
         4},
        {"sort", [](WizardGrid& t) { t.click("Command5_3"); }, 4},
        {"merge",
         [](WizardGrid& t) {
             t.click("Command5_0");
             t.dialogs.files.push_back(t.calcFileOf("more.89y", 2, TargetModel::Ti89));
             t.click("Command3_4");
             t.expected["m0"] = IconBitmap{0};
             t.expected["m1"] = IconBitmap{1};
         },
         2},
        {"modify",
         [](WizardGrid& t) {
             t.pick("list0", 1);
             t.click("Command5_2");
             t.dialogs.files.push_back(t.picture("new.png", {{20, 20}}));
             t.click("Command4_1");
             t.type("Text3_1", "changed");
             t.click("Command4_0");
             t.expected["changed"] = bitmapOf({{20, 20}});
         },
         4},
        {"undo of a delete",
         [](WizardGrid& t) {
             t.pick("list0", 1);
             t.click("Command5_1");
             t.gridPictures();
             t.form->findChild<QAction*>("undoAction")->trigger();
         },
         4},
        {"undo of a sort",
         [](WizardGrid& t) {
             t.click("Command5_3");
             t.gridPictures();
             t.form->findChild<QAction*>("undoAction")->trigger();
         },
         4},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.label);
        exploreIcons({"c", "a", "b"});
        gridPictures();
        c.act(*this);
        EXPECT_EQ(visiblePage(), c.page);
        if (c.page != 4) {
            click("Command3_3");
        }
        EXPECT_EQ(gridNames(), databaseNames());
        EXPECT_EQ(gridNames(), items("Combo1"));
        EXPECT_EQ(gridPictures(), expectedPictures());
        EXPECT_EQ(gridCurrent(), selected("list0"));
        form.reset();
    }
}

TEST_F(WizardGrid, TheGridAndItsIconsAreNamedForScreenReaders) {
    exploreIcons({"alpha", "", "gamma"});
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(grid());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text(QAccessible::Name), "All icons");
    QStringList read;
    for (int i = 0; i < view->childCount(); ++i) {
        read << view->child(i)->text(QAccessible::Name);
    }
    EXPECT_EQ(read, (QStringList{"alpha", "Icon 2", "gamma"}))
        << "an icon without a name by its number";
    EXPECT_EQ(widget<QLabel>("iconGridLabel")->buddy(), grid());
    QTest::keyClick(widget("list0"), Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), grid()) << "Alt+A reaches the grid";
}

TEST_F(WizardGrid, TheGridSitsBelowTheControlsAndTheWindowGrowsForItAlone) {
    exploreIcons({"a"});
    QWidget* page = widget("Frame1_4");
    // Around the page: the menu bar above and the working folder's line below.
    const QSize around(2, 2 + widget("menuBar")->height() + widget("workingFolderLine")->height());
    EXPECT_EQ(form->size(), page->size() + around);
    const QRect gridArea = grid()->geometry().united(widget("iconGridLabel")->geometry());
    EXPECT_TRUE(page->rect().contains(gridArea));
    for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control == grid() || control->objectName() == "iconGridLabel" ||
            control->objectName() == "iconFilter" || control->isWindow()) {
            continue;
        }
        EXPECT_FALSE(control->geometry().intersects(gridArea))
            << control->objectName().toStdString();
        EXPECT_TRUE(QRect(0, 0, 361, 161).contains(control->geometry()))
            << control->objectName().toStdString() << " stays where it was";
    }
    click("Command5_0");
    EXPECT_EQ(form->size(), QSize(363, 163) + around - QSize(2, 2))
        << "the summary at its own size";
    click("Command3_3");
    EXPECT_EQ(form->size(), page->size() + around);
}

TEST_F(WizardGrid, TheWindowGrowsOnTheExplorerAndTheGridTakesTheRoom) {
    exploreIcons({"a", "b"});
    QWidget* page = widget("Frame1_4");
    std::map<QString, QRect> fixed;
    for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != grid() && !control->isWindow()) {
            fixed[control->objectName()] = control->geometry();
        }
    }
    const QSize smallest = form->size();
    const QRect gridBefore = grid()->geometry();
    EXPECT_EQ(form->minimumSize(), smallest);
    EXPECT_GT(form->maximumSize().width(), smallest.width());
    form->resize(smallest + QSize(200, 150));
    EXPECT_EQ(grid()->geometry(), gridBefore.adjusted(0, 0, 200, 150));
    for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != grid() && !control->isWindow()) {
            EXPECT_EQ(control->geometry(), fixed[control->objectName()])
                << control->objectName().toStdString() << " keeps its rectangle";
        }
    }
    click("Command5_0");
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "the summary does not grow";
    click("Command3_3");
    EXPECT_EQ(form->size(), smallest + QSize(200, 150)) << "the explorer keeps the size it grew to";
    EXPECT_EQ(grid()->geometry(), gridBefore.adjusted(0, 0, 200, 150));
    click("Command5_0");
    usersettings::rememberExplorerSize({}); // the next test's explorer opens at its smallest
}

TEST_F(WizardGrid, TheFilterNarrowsTheGridByNameOrComment) {
    exploreIcons({"apple", "berry", "grape"}); // comments c0, c1, c2
    struct Case {
        const char* filter;
        QStringList shown;
    };
    for (const Case& c : std::vector<Case>{{"AP", {"apple", "grape"}},
                                           {"c1", {"berry"}},
                                           {"zzz", {}},
                                           {"", {"apple", "berry", "grape"}}}) {
        type("iconFilter", QString::fromLatin1(c.filter));
        EXPECT_EQ(gridNames(), c.shown) << c.filter;
        EXPECT_EQ(grid()->dragEnabled(), QString::fromLatin1(c.filter).isEmpty()) << c.filter;
    }
    // A pick among the filtered icons picks that entry in the lists.
    type("iconFilter", "grape");
    grid()->setCurrentIndex(grid()->model()->index(0, 0));
    EXPECT_EQ(widget<QComboBox>("list0")->currentText(), "3") << "grape's own number";
    EXPECT_EQ(text("Text4_0"), "c2");
    // A change of the entries reaches the filtered grid.
    type("iconFilter", "r");
    click("Command5_1"); // deletes grape
    EXPECT_EQ(gridNames(), (QStringList{"berry"}));
}

namespace {

struct FilteredListCase {
    const char* label;
    std::function<void(WizardGrid&)> before; // without a filter
    const char* filter;
    std::function<void(WizardGrid&)> act; // with it
    QStringList numbers;                  // the index list's items after
    QStringList names;                    // the name list's
    const char* shownNumber;              // the index list's pick; nullptr for any
    bool entryPicked;                     // Delete and Modify can act
};

} // namespace

// With a filter on, the index list offers the real numbers of the matching icons and the name
// list their names; a pick in any of the three shows that entry, and the changes act on it.
TEST_F(WizardGrid, TheFilterNarrowsTheListsAndEveryPickShowsItsEntry) {
    // Comments c0 to c3; "p" matches plum (1), apple (3) and grape (4).
    const QStringList icons = {"plum", "berry", "apple", "grape"};
    const QStringList matches = {"1", "3", "4"};
    const QStringList matchNames = {"plum", "apple", "grape"};
    auto none = [](WizardGrid&) {};
    const std::vector<FilteredListCase> cases = {
        {"a number picked", none, "p", [](WizardGrid& t) { t.pick("list0", 1); }, matches,
         matchNames, "3", true},
        {"a name picked", none, "p", [](WizardGrid& t) { t.pick("Combo1", 2); }, matches,
         matchNames, "4", true},
        {"an icon picked", none, "p", [](WizardGrid& t) { t.grid()->setCurrentIndex(t.icon(0)); },
         matches, matchNames, "1", true},
        {"the entry shown filtered out", [](WizardGrid& t) { t.pick("list0", 1); }, "p", none,
         matches, matchNames, "1", true},
        {"the entry shown kept", [](WizardGrid& t) { t.pick("list0", 3); }, "p", none, matches,
         matchNames, "4", true},
        {"the filter cleared",
         none,
         "p",
         [](WizardGrid& t) {
             t.pick("list0", 2);
             t.type("iconFilter", "");
         },
         {"1", "2", "3", "4"},
         {"plum", "berry", "apple", "grape"},
         "4",
         true},
        {"nothing matches", none, "zzz", none, {}, {}, "", false},
        {"a delete",
         none,
         "p",
         [](WizardGrid& t) {
             t.pick("list0", 1); // apple
             t.click("Command5_1");
         },
         {"1", "3"},
         {"plum", "grape"},
         "1", // a delete shows entry 1, as without a filter
         true},
        {"a sort",
         none,
         "p",
         [](WizardGrid& t) { t.click("Command5_3"); },
         matches,
         {"apple", "grape", "plum"},
         nullptr,
         true},
        {"a modify that no longer matches",
         none,
         "p",
         [](WizardGrid& t) {
             t.pick("list0", 0); // plum
             t.click("Command5_2");
             t.type("Text3_1", "kiwi");
             t.click("Command4_0");
         },
         {"3", "4"},
         {"apple", "grape"},
         "3",
         true},
        {"a delete of the last match",
         none,
         "grape",
         [](WizardGrid& t) { t.click("Command5_1"); },
         {},
         {},
         "",
         false},
    };
    for (const FilteredListCase& c : cases) {
        SCOPED_TRACE(c.label);
        exploreIcons(icons);
        c.before(*this);
        type("iconFilter", QString::fromLatin1(c.filter));
        {
            const ModelContractWatch contract({widget<QComboBox>("list0")->model(),
                                               widget<QComboBox>("Combo1")->model(),
                                               grid()->model()});
            c.act(*this);
            EXPECT_EQ(ModelContractWatch::breaches(), QStringList{});
        }
        EXPECT_EQ(visiblePage(), 4);
        EXPECT_EQ(items("list0"), c.numbers);
        EXPECT_EQ(items("Combo1"), c.names);
        EXPECT_EQ(gridNames(), items("Combo1")) << "the grid holds what the lists hold";
        const QString number = widget<QComboBox>("list0")->currentText();
        if (c.shownNumber != nullptr) {
            EXPECT_EQ(number, QString::fromLatin1(c.shownNumber));
        }
        EXPECT_EQ(selected("Combo1"), selected("list0")) << "the name of the same entry";
        EXPECT_EQ(gridCurrent(), selected("list0"));
        EXPECT_EQ(enabled("Command5_1"), c.entryPicked);
        EXPECT_EQ(enabled("Command5_2"), c.entryPicked);
        if (c.entryPicked) {
            const IconEntry& entry = form->database().entry(number.toInt());
            EXPECT_EQ(widget<QComboBox>("Combo1")->currentText(),
                      QString::fromStdString(entry.name));
            EXPECT_EQ(text("Text4_0"), QString::fromStdString(entry.comment));
            // Delete acts on the entry shown, not on the row's place among all entries.
            const QString gone = QString::fromStdString(entry.name);
            const int before = form->database().entryCount();
            click("Command5_1");
            EXPECT_FALSE(databaseNames().contains(gone));
            EXPECT_EQ(form->database().entryCount(), before - 1);
        }
        form.reset();
    }
}

namespace {

struct RepeatedNameCase {
    const char* label;
    const char* filter;
    std::function<void(WizardGrid&)> pick;
    QStringList numbers;
    QStringList names;
    QString comment; // of the entry picked: c0 to c2 for entries 1 to 3
};

} // namespace

// Names that repeat or read as numbers say nothing of which entry a row is: each pick, filtered
// or not, shows the entry of its row, and Delete acts on that entry.
TEST_F(WizardGrid, ThePickedEntryIsTheRowsEvenWhenNamesRepeatOrLookLikeNumbers) {
    const QStringList all = {"1", "2", "3"};
    const QStringList allNames = {"2", "1", "1"};
    const std::vector<RepeatedNameCase> cases = {
        {"the second of two names alike", "", [](WizardGrid& t) { t.pick("Combo1", 2); }, all,
         allNames, "c2"},
        {"a name that is another entry's number", "", [](WizardGrid& t) { t.pick("Combo1", 0); },
         all, allNames, "c0"},
        // "1" matches entries 2 and 3 by name, entry 2 by comment too.
        {"filtered, the second of two names alike",
         "1",
         [](WizardGrid& t) { t.pick("Combo1", 1); },
         {"2", "3"},
         {"1", "1"},
         "c2"},
        {"filtered, the first of two names alike",
         "1",
         [](WizardGrid& t) { t.pick("Combo1", 0); },
         {"2", "3"},
         {"1", "1"},
         "c1"},
        {"filtered, an icon picked",
         "1",
         [](WizardGrid& t) { t.grid()->setCurrentIndex(t.icon(1)); },
         {"2", "3"},
         {"1", "1"},
         "c2"},
        // "2" matches entry 1 by name and entry 3 by comment.
        {"filtered, a number picked",
         "2",
         [](WizardGrid& t) { t.pick("list0", 1); },
         {"1", "3"},
         {"2", "1"},
         "c2"},
        {"filtered, a name that is a number shown",
         "2",
         [](WizardGrid& t) { t.pick("Combo1", 0); },
         {"1", "3"},
         {"2", "1"},
         "c0"},
    };
    for (const RepeatedNameCase& c : cases) {
        SCOPED_TRACE(c.label);
        exploreIcons(allNames);
        ASSERT_EQ(form->database().entryCount(), 3);
        type("iconFilter", QString::fromLatin1(c.filter));
        c.pick(*this);
        EXPECT_EQ(items("list0"), c.numbers);
        EXPECT_EQ(items("Combo1"), c.names);
        EXPECT_EQ(text("Text4_0"), c.comment);
        EXPECT_EQ(selected("Combo1"), selected("list0")) << "the name of the same entry";
        EXPECT_EQ(gridCurrent(), selected("list0"));
        click("Command5_1");
        QStringList comments;
        for (const IconEntry& e : form->database().entries()) {
            comments << QString::fromStdString(e.comment);
        }
        EXPECT_FALSE(comments.contains(c.comment)) << "Delete removed the entry shown";
        EXPECT_EQ(comments.size(), 2);
        form.reset();
    }
}
