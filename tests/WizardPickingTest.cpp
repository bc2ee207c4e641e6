// Several icons picked in the explorer's grid and acted on together: deleted, dragged, cut,
// copied and pasted (between two windows too), duplicated, sorted by comment or in reverse, and
// written out as pictures; each change one step of the undo stack, with Qt's model tester
// watching every model the page shows. And the explorer keeps the size it grew to.
#include "ExplorerPage.h"
#include "IconClipboard.h"
#include "IconCodec.h"
#include "IconMagnifier.h"
#include "ModelContractWatch.h"
#include "PlainBmp.h"
#include "QImageIconCanvas.h"
#include "TestFiles.h"
#include "UserSettings.h"
#include "WizardDriver.h"

#include <QAction>
#include <QClipboard>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <map>

namespace {

using testfiles::bitmapOf;
using testfiles::Pixels;

class WizardPicking : public WizardDriver {
public:
    void TearDown() override {
        usersettings::rememberExplorerSize({}); // the next test's window opens at its smallest
        WizardDriver::TearDown();
    }

    static Pixels pixelsOf(int i) { return {{i % kIconSide, i / kIconSide}}; }

    // The window on screen and active, as clicks and keys need it.
    void startShown() {
        start();
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Icons named after names, the i-th with pixel i black and comment comments[i] (or
    // "c<i>"), on the explorer page at entry 1.
    void exploreIcons(const QStringList& names, const QStringList& comments = {}) {
        startShown();
        newDatabase("db", false);
        for (int i = 0; i < names.size(); ++i) {
            addIcon(picture(QStringLiteral("p%1.png").arg(i), pixelsOf(i)), names.at(i),
                    i < comments.size() ? comments.at(i) : QStringLiteral("c%1").arg(i));
            expected[names.at(i)] = bitmapOf(pixelsOf(i));
        }
        click("Command3_3");
    }

    // A calculator file of count icons "m0", "m1", ... opened, on the explorer page.
    void exploreOpened(int count) {
        startShown();
        dialogs.files.push_back(calcFileOf("many.9xy", count, TargetModel::Ti92PlusV200));
        click("Command1_1");
        ASSERT_EQ(form->database().entryCount(), count);
        click("Command3_3");
    }

    ExplorerPage* page() const { return widget<ExplorerPage>("Frame1_4"); }
    QModelIndex icon(int row) const { return grid()->model()->index(row, 0); }
    void clickIcon(int row, Qt::KeyboardModifiers keys = {}) {
        grid()->scrollTo(icon(row));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, keys,
                          grid()->visualRect(icon(row)).center());
    }
    // The rows picked in the grid, ascending.
    std::vector<int> pickedRows() const {
        std::vector<int> rows;
        for (const QModelIndex& i : grid()->selectionModel()->selectedIndexes()) {
            rows.push_back(i.row());
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    void key(Qt::Key k, Qt::KeyboardModifiers keys = {}) {
        grid()->setFocus();
        QTest::keyClick(grid(), k, keys);
    }
    void trigger(const char* action) { widget<QAction>(action)->trigger(); }
    void undo() { trigger("undoAction"); }
    void redo() { trigger("redoAction"); }

    QStringList databaseNames() const { return namesOf(*form); }
    static QStringList namesOf(const WizardWindow& w) {
        QStringList names;
        for (const IconEntry& e : w.database().entries()) {
            names << QString::fromStdString(e.name);
        }
        return names;
    }
    QStringList databaseComments() const {
        QStringList comments;
        for (const IconEntry& e : form->database().entries()) {
            comments << QString::fromStdString(e.comment);
        }
        return comments;
    }
    // The pictures the grid of w shows, row by row, and those each entry should show, by name.
    static std::vector<IconBitmap> gridPicturesOf(const QListView* view) {
        std::vector<IconBitmap> shown;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            shown.push_back(
                inkOf(view->model()->index(row, 0).data(Qt::DecorationRole).value<QImage>()));
        }
        return shown;
    }
    std::vector<IconBitmap> expectedPictures(const WizardWindow& w) const {
        std::vector<IconBitmap> own;
        for (const IconEntry& e : w.database().entries()) {
            own.push_back(expected.at(QString::fromStdString(e.name)));
        }
        return own;
    }
    // Every model the page shows, and the document's own.
    std::vector<QAbstractItemModel*> models() const {
        return {grid()->model(), widget<QComboBox>("list0")->model(),
                widget<QComboBox>("Combo1")->model(), &form->document().entries()};
    }
    // As the user drags the icons at rows together and drops them before row before.
    void dragIcons(const std::vector<int>& rows, int before) {
        QAbstractItemModel* model = grid()->model();
        QModelIndexList indexes;
        for (const int r : rows) {
            indexes << model->index(r, 0);
        }
        const std::unique_ptr<QMimeData> mime(model->mimeData(indexes));
        ASSERT_NE(mime, nullptr);
        EXPECT_TRUE(model->dropMimeData(mime.get(), Qt::MoveAction, before, 0, {}));
    }
    // What the page shows besides the grid: the lists' names in order, and that the lists and
    // the grid pick the same entry.
    void expectPageInStep() const {
        EXPECT_EQ(items("Combo1"), databaseNames());
        EXPECT_EQ(gridNames(), databaseNames());
        EXPECT_EQ(selected("Combo1"), selected("list0"));
        EXPECT_EQ(gridCurrent(), selected("list0"));
    }

    std::map<QString, IconBitmap> expected; // each icon's picture, by its name
};

struct PickCase {
    const char* label;
    std::function<void(WizardPicking&)> pick;
    std::vector<int> rows; // the rows picked
    QStringList left;      // the names after Delete
};

} // namespace

// However the icons were picked, the Delete key deletes them all as one change, and Ctrl+Z brings
// them back to their places, picked; Ctrl+Shift+Z deletes them again.
TEST_F(WizardPicking, PickedIconsAreDeletedTogetherAndComeBackPicked) {
    const QStringList names = {"a", "b", "c", "d", "e"};
    const std::vector<PickCase> cases = {
        {"Ctrl clicks",
         [](WizardPicking& t) {
             t.clickIcon(1);
             t.clickIcon(3, Qt::ControlModifier);
             t.clickIcon(4, Qt::ControlModifier);
         },
         {1, 3, 4},
         {"a", "c"}},
        {"a Shift click",
         [](WizardPicking& t) {
             t.clickIcon(1);
             t.clickIcon(3, Qt::ShiftModifier);
         },
         {1, 2, 3},
         {"a", "e"}},
        {"Shift and the arrows",
         [](WizardPicking& t) {
             t.clickIcon(2);
             t.key(Qt::Key_Right, Qt::ShiftModifier);
             t.key(Qt::Key_Right, Qt::ShiftModifier);
         },
         {2, 3, 4},
         {"a", "b"}},
        {"a Ctrl click taking one back",
         [](WizardPicking& t) {
             t.clickIcon(0);
             t.clickIcon(4, Qt::ShiftModifier);
             t.clickIcon(2, Qt::ControlModifier);
         },
         {0, 1, 3, 4},
         {"c"}},
        {"the button, one icon picked in the list",
         [](WizardPicking& t) { t.pick("list0", 2); },
         {2},
         {"a", "b", "d", "e"}},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.label);
        exploreIcons(names);
        c.pick(*this);
        ASSERT_EQ(pickedRows(), c.rows);
        const int changes = form->undoStack().count();
        {
            const ModelContractWatch contract(models());
            if (c.rows.size() == 1) {
                click("Command5_1");
            } else {
                key(Qt::Key_Delete);
            }
            EXPECT_EQ(databaseNames(), c.left);
            expectPageInStep();
            EXPECT_EQ(gridPicturesOf(grid()), expectedPictures(*form));
            EXPECT_EQ(form->undoStack().count(), changes + 1) << "one change";
            undo();
            EXPECT_EQ(databaseNames(), names);
            expectPageInStep();
            EXPECT_EQ(gridPicturesOf(grid()), expectedPictures(*form));
            EXPECT_EQ(pickedRows(), c.rows) << "the icons back are picked";
            EXPECT_EQ(selected("list0"), c.rows.front());
            redo();
            EXPECT_EQ(databaseNames(), c.left);
            EXPECT_EQ(ModelContractWatch::breaches(), QStringList{});
        }
        form.reset();
    }
}

TEST_F(WizardPicking, CtrlADeletesEveryIconAndCtrlZBringsThemAll) {
    exploreIcons({"a", "b", "c"});
    const ModelContractWatch contract(models());
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(pickedRows(), (std::vector<int>{0, 1, 2}));
    key(Qt::Key_Delete);
    EXPECT_EQ(form->database().entryCount(), 0);
    EXPECT_EQ(visiblePage(), 2) << "the summary, as when the last icon goes";
    undo();
    EXPECT_EQ(databaseNames(), (QStringList{"a", "b", "c"}));
    click("Command3_3");
    expectPageInStep();
    EXPECT_EQ(ModelContractWatch::breaches(), QStringList{});
}

namespace {

struct ScatteredCase {
    const char* label;
    int count;
    int step; // every step-th icon picked
};

} // namespace

// Picks scattered over many places are told to the views in runs, or past a number of runs as
// one reset or change of layout: either way the contract holds and the order is right.
TEST_F(WizardPicking, ScatteredPicksAreDeletedAndDraggedTogether) {
    const std::vector<ScatteredCase> cases = {
        {"a few runs", 30, 3},
        {"more runs than are told one by one", 300, 2},
    };
    for (const ScatteredCase& c : cases) {
        SCOPED_TRACE(c.label);
        exploreOpened(c.count);
        const QStringList all = databaseNames();
        std::vector<int> rows;
        QStringList picked;
        QStringList others;
        for (int r = 0; r < c.count; ++r) {
            if (r % c.step == 1) {
                rows.push_back(r);
                picked << all.at(r);
            } else {
                others << all.at(r);
            }
        }
        std::vector<int> entries(rows.size());
        std::transform(rows.begin(), rows.end(), entries.begin(), [](int r) { return r + 1; });
        const ModelContractWatch contract(models());
        page()->pickEntries(entries);
        ASSERT_EQ(pickedRows(), rows);
        key(Qt::Key_Delete);
        EXPECT_EQ(databaseNames(), others);
        expectPageInStep();
        undo();
        EXPECT_EQ(databaseNames(), all);
        EXPECT_EQ(pickedRows(), rows);
        expectPageInStep();

        // Dragged before the second icon: the picked close up there, the others keep order.
        dragIcons(rows, 1);
        const QStringList moved = QStringList{others.front()} + picked + others.mid(1);
        EXPECT_EQ(databaseNames(), moved);
        EXPECT_EQ(pickedRows().size(), rows.size());
        EXPECT_EQ(pickedRows().front(), 1);
        expectPageInStep();
        undo();
        EXPECT_EQ(databaseNames(), all);
        EXPECT_EQ(pickedRows(), rows);
        expectPageInStep();
        EXPECT_EQ(ModelContractWatch::breaches(), QStringList{});
        form.reset();
    }
}

namespace {

struct DragCase {
    const char* label;
    std::vector<int> rows;
    int before;
    QStringList order;
};

} // namespace

TEST_F(WizardPicking, SeveralDraggedIconsCloseUpWhereTheyAreDropped) {
    const QStringList names = {"a", "b", "c", "d", "e", "f"};
    const std::vector<DragCase> cases = {
        {"forward, between two", {0, 2}, 4, {"b", "d", "a", "c", "e", "f"}},
        {"backward, to the front", {3, 5}, 0, {"d", "f", "a", "b", "c", "e"}},
        {"past the last", {0, 1}, 6, {"c", "d", "e", "f", "a", "b"}},
        {"around one of them", {1, 4}, 3, {"a", "c", "b", "e", "d", "f"}},
        {"where they are", {2, 3}, 2, names},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.label);
        exploreIcons(names);
        const int changes = form->undoStack().count();
        const ModelContractWatch contract(models());
        dragIcons(c.rows, c.before);
        EXPECT_EQ(databaseNames(), c.order);
        expectPageInStep();
        EXPECT_EQ(gridPicturesOf(grid()), expectedPictures(*form));
        const bool moved = c.order != names;
        ASSERT_EQ(form->undoStack().count(), changes + (moved ? 1 : 0));
        if (moved) {
            std::vector<int> at;
            for (const int r : c.rows) {
                at.push_back(static_cast<int>(c.order.indexOf(names.at(r))));
            }
            EXPECT_EQ(pickedRows(), at) << "the icons dragged stay picked";
            undo();
            EXPECT_EQ(databaseNames(), names);
            EXPECT_EQ(pickedRows(), c.rows);
            expectPageInStep();
            EXPECT_EQ(gridPicturesOf(grid()), expectedPictures(*form));
        }
        EXPECT_EQ(ModelContractWatch::breaches(), QStringList{});
        form.reset();
    }
}

// Copy in one window, Paste in another (each its own folder and database, the clipboard between
// them): names, comments and pixels arrive, after the icon picked there, as one change.
TEST_F(WizardPicking, CopiedIconsArePastedIntoAnotherWizard) {
    exploreIcons({"a", "b", "c"}, {"one", "two", "three"});
    clickIcon(0);
    clickIcon(2, Qt::ControlModifier);
    const int changesBefore = form->undoStack().count();
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(form->undoStack().count(), changesBefore) << "Copy changes nothing";

    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->hasFormat(QString::fromLatin1(IconClipboard::kMimeType)));
    QImage sheet;
    ASSERT_TRUE(sheet.loadFromData(clip->data(QStringLiteral("image/png")), "PNG"))
        << "a PNG for other programs";
    EXPECT_EQ(sheet.size(), QSize(2 * kIconSide + 1, kIconSide));
    EXPECT_EQ(qGray(sheet.pixel(0, 0)), 0) << "a's pixel 0";
    EXPECT_EQ(qGray(sheet.pixel(kIconSide + 1 + 2, 0)), 0) << "c's pixel 2";
    EXPECT_EQ(qGray(sheet.pixel(kIconSide + 1, 0)), 255);

    // A second wizard with its own folder, one icon, picked.
    QTemporaryDir otherFolder;
    FakeDialogs otherDialogs;
    ASSERT_TRUE(QFile::copy(QStringLiteral(KSICONS_CONVERTER),
                            QDir(otherFolder.path()).filePath("ttbin2oth")));
    auto other = std::make_unique<WizardWindow>(otherFolder.path(), &otherDialogs);
    other->show();
    other->findChild<QPushButton*>("Command1_0")->click();
    other->findChild<QPushButton*>("Command2")->click();
    other->findChild<QPushButton*>("Command3_2")->click();
    otherDialogs.files.push_back(picture("x.png", {{21, 21}}));
    other->findChild<QPushButton*>("Command4_1")->click();
    other->findChild<QLineEdit*>("Text3_1")->setText("x");
    other->findChild<QPushButton*>("Command4_0")->click();
    expected["x"] = bitmapOf({{21, 21}});
    other->findChild<QPushButton*>("Command3_3")->click();
    auto* otherGrid = other->findChild<QListView*>("iconGrid");
    const int changes = other->undoStack().count();
    {
        const ModelContractWatch contract({otherGrid->model(), &other->document().entries()});
        other->findChild<QAction*>("pasteAction")->trigger();
        EXPECT_EQ(ModelContractWatch::breaches(), QStringList{});
    }
    EXPECT_EQ(namesOf(*other), (QStringList{"x", "a", "c"}));
    EXPECT_EQ(other->database().entry(2).comment, "one");
    EXPECT_EQ(other->database().entry(3).comment, "three");
    EXPECT_EQ(gridPicturesOf(otherGrid), expectedPictures(*other)) << "the pixels came along";
    EXPECT_EQ(other->undoStack().count(), changes + 1);
    std::vector<int> picked;
    for (const QModelIndex& i : otherGrid->selectionModel()->selectedIndexes()) {
        picked.push_back(i.row());
    }
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (std::vector<int>{1, 2})) << "the icons pasted are picked";
    // Their pictures are the second wizard's own, in its folder.
    for (int k : {2, 3}) {
        const QString file = QString::fromStdString(other->database().entry(k).iconFile);
        EXPECT_TRUE(QFileInfo::exists(QDir(otherFolder.path()).filePath(file)))
            << file.toStdString();
    }
    other->findChild<QAction*>("undoAction")->trigger();
    EXPECT_EQ(namesOf(*other), QStringList{"x"});
    EXPECT_TRUE(otherDialogs.shown.empty());
    otherDialogs.answers = {true}; // closes without creating
    other.reset();
}

TEST_F(WizardPicking, CutAndPasteMoveIconsAndDuplicateCopiesThem) {
    exploreIcons({"a", "b", "c", "d"});
    const ModelContractWatch contract(models());
    clickIcon(0);
    clickIcon(1, Qt::ShiftModifier);
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(databaseNames(), (QStringList{"c", "d"}));
    expectPageInStep();
    clickIcon(1);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(databaseNames(), (QStringList{"c", "d", "a", "b"}));
    EXPECT_EQ(pickedRows(), (std::vector<int>{2, 3}));
    EXPECT_EQ(gridPicturesOf(grid()), expectedPictures(*form));
    expectPageInStep();
    undo();
    EXPECT_EQ(databaseNames(), (QStringList{"c", "d"}));
    undo();
    EXPECT_EQ(databaseNames(), (QStringList{"a", "b", "c", "d"}));

    // Duplicate: copies right after the last one picked, picked, the same pictures.
    clickIcon(1);
    clickIcon(2, Qt::ControlModifier);
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(databaseNames(), (QStringList{"a", "b", "c", "b", "c", "d"}));
    EXPECT_EQ(pickedRows(), (std::vector<int>{3, 4}));
    EXPECT_EQ(gridPicturesOf(grid()), expectedPictures(*form));
    expectPageInStep();
    undo();
    EXPECT_EQ(databaseNames(), (QStringList{"a", "b", "c", "d"}));

    // A copy whose picture file went away meanwhile is pasted from the pixels it carries.
    clickIcon(0);
    key(Qt::Key_C, Qt::ControlModifier);
    const QString gone = QString::fromStdString(form->database().entry(1).iconFile);
    ASSERT_TRUE(QFile::remove(gone));
    clickIcon(3);
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(databaseNames(), (QStringList{"a", "b", "c", "d", "a"}));
    EXPECT_NE(QString::fromStdString(form->database().entry(5).iconFile), gone);
    EXPECT_EQ(gridPicturesOf(grid()).back(), expected.at("a"));
    EXPECT_EQ(ModelContractWatch::breaches(), QStringList{});
}

// Between databases of one wizard: the icons copied from the first keep their pixels in a later
// one, whose own pictures took the first one's scratch names.
TEST_F(WizardPicking, IconsCopiedFromOneDatabaseArePastedIntoTheNextOne) {
    exploreOpened(3);
    clickIcon(0);
    clickIcon(2, Qt::ShiftModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    click("Command5_0");
    // The second file's icons have other pixels, and their pictures the first one's names.
    IconDatabase second;
    (void)second.addEntry("n0", "", "");
    (void)second.addEntry("n1", "", "");
    const QString secondFile = pictures.filePath("other.9xy");
    ASSERT_TRUE(testfiles::calcFile(secondFile, TargetModel::Ti92PlusV200,
                                    writePayload(second, {IconBitmap{0xF0}, IconBitmap{0x0F}})));
    // Opened twice: the second time, its pictures take the names the first database's had.
    for (int i = 0; i < 2; ++i) {
        dialogs.files.push_back(secondFile);
        trigger("openMenuAction");
    }
    ASSERT_EQ(form->database().entryCount(), 2);
    click("Command3_3");
    clickIcon(1);
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(databaseNames(), (QStringList{"n0", "n1", "m0", "m1", "m2"}));
    const std::vector<IconBitmap> shown = gridPicturesOf(grid());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown[static_cast<std::size_t>(2 + i)], IconBitmap{static_cast<std::uint8_t>(i)})
            << "pasted icon " << i;
    }
}

namespace {

struct RoomCase {
    const char* label;
    int count;   // icons in the database before the paste, of 82 bytes each
    int copied;  // icons on the clipboard
    bool taken;  // pasted whole, else refused whole
    int fitting; // fewer that go in whole after a refusal; 0 for none
};

} // namespace

// A paste that would take the database past 32,767 icons, or past one calculator file's bytes
// when it was within them, adds nothing at all, writes no picture, and says why; one that just
// fits goes in whole. A database past one file's bytes already (as merges may leave it) takes
// icons as long as they count.
TEST_F(WizardPicking, APasteThatDoesNotFitIsRefusedWhole) {
    const std::vector<RoomCase> cases = {
        {"past the count", IconDatabase::kMaxEntries - 1, 2, false, 1},
        // 798 icons fill one calculator file.
        {"past the bytes", 600, 300, false, 198},
        {"past the bytes already", 900, 300, true, 0},
    };
    for (const RoomCase& c : cases) {
        SCOPED_TRACE(c.label);
        startShown();
        std::vector<PayloadRecord> copied;
        for (int i = 0; i < c.copied; ++i) {
            copied.push_back({"p" + std::to_string(i), "", recordSizeFor(""), IconBitmap{1}});
        }
        QGuiApplication::clipboard()->setMimeData(IconClipboard::mimeData(copied));
        newDatabase("full", false);
        std::vector<IconEntry> entries(static_cast<std::size_t>(c.count),
                                       IconEntry{"e", "", "", recordSizeFor("")});
        // As opened from a file: nothing to undo.
        form->document().start("full", TargetModel::Ti92PlusV200, std::move(entries));
        click("Command3_3");
        const QStringList before = QDir(programDir.path()).entryList(QDir::Files);
        trigger("pasteAction");
        if (c.taken) {
            EXPECT_EQ(form->database().entryCount(), c.count + c.copied);
            EXPECT_EQ(form->undoStack().count(), 1);
            EXPECT_TRUE(dialogs.shown.empty());
            form.reset();
            continue;
        }
        EXPECT_EQ(form->database().entryCount(), c.count) << "nothing pasted";
        EXPECT_EQ(form->undoStack().count(), 0);
        EXPECT_EQ(QDir(programDir.path()).entryList(QDir::Files), before) << "no picture written";
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_TRUE(dialogs.shown.front().text.contains("no icon was added", Qt::CaseInsensitive));
        dialogs.shown.clear();

        copied.resize(static_cast<std::size_t>(c.fitting));
        QGuiApplication::clipboard()->setMimeData(IconClipboard::mimeData(copied));
        trigger("pasteAction");
        EXPECT_EQ(form->database().entryCount(), c.count + c.fitting) << "just fits";
        form.reset();
    }
}

namespace {

struct SortCase {
    const char* action;
    QStringList names;
};

} // namespace

// Beside Sort (by name, A to Z, as it always was), the entries sort by comment and in reverse;
// ties keep their order, and each sort is one change Ctrl+Z takes back.
TEST_F(WizardPicking, SortsByCommentAndInReverseAreUndoable) {
    // Names and comments: b/"y", B/"x", a/"y", B/"a".
    const QStringList names = {"b", "B", "a", "B2"};
    const QStringList comments = {"y", "x", "y", "a"};
    const std::vector<SortCase> cases = {
        {"sortByCommentAction", {"B2", "B", "b", "a"}},
        {"sortNameZToAAction", {"b", "a", "B2", "B"}},
        {"sortCommentZToAAction", {"b", "a", "B", "B2"}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.action);
        exploreIcons(names, comments);
        const ModelContractWatch contract(models());
        trigger(c.action);
        EXPECT_EQ(databaseNames(), c.names);
        expectPageInStep();
        EXPECT_EQ(gridPicturesOf(grid()), expectedPictures(*form));
        EXPECT_EQ(selected("list0"), 0) << "entry 1 shown, as after Sort";
        undo();
        EXPECT_EQ(databaseNames(), names);
        EXPECT_EQ(databaseComments(), comments);
        expectPageInStep();
        EXPECT_EQ(ModelContractWatch::breaches(), QStringList{});
        form.reset();
    }
}

namespace {

struct ExportCase {
    const char* format;
    const char* reader;
};

} // namespace

// Each icon picked is written into the folder chosen as a picture named after it; names alike
// are told apart, an icon without a name goes by its number.
TEST_F(WizardPicking, ExportPicturesWritesEachPickedIconNamedAfterIt) {
    for (const ExportCase& c : {ExportCase{"png", "PNG"}, ExportCase{"bmp", "BMP"}}) {
        SCOPED_TRACE(c.format);
        QTemporaryDir out;
        exploreIcons({"sun", "moon", "sun", ""});
        key(Qt::Key_A, Qt::ControlModifier);
        dialogs.pictureExports.push_back({out.path(), QString::fromLatin1(c.format)});
        trigger("exportPicturesAction");
        const QString ext = QString::fromLatin1(c.format);
        const std::vector<std::pair<QString, int>> files = {
            {"sun." + ext, 0}, {"moon." + ext, 1}, {"sun-2." + ext, 2}, {"icon4." + ext, 3}};
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 4);
        for (const auto& [name, i] : files) {
            QImage written;
            ASSERT_TRUE(written.load(QDir(out.path()).filePath(name), c.reader))
                << name.toStdString();
            EXPECT_EQ(written.size(), QSize(kIconSide, kIconSide));
            QImageIconCanvas canvas;
            canvas.drawPicture(written);
            EXPECT_EQ(sampleCanvas(canvas), bitmapOf(pixelsOf(i))) << name.toStdString();
        }
        EXPECT_TRUE(dialogs.shown.empty());

        // Again into the same folder: asked first; No writes nothing.
        QFile::remove(QDir(out.path()).filePath("moon." + ext));
        dialogs.pictureExports.push_back({out.path(), QString::fromLatin1(c.format)});
        dialogs.answers = {false};
        trigger("exportPicturesAction");
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_TRUE(dialogs.shown.front().question);
        EXPECT_FALSE(QFileInfo::exists(QDir(out.path()).filePath("moon." + ext)));
        dialogs.shown.clear();
        form.reset();
    }
}

// The window grown on the explorer keeps that size when the page is left and shown again, and
// in the next run; a size larger than the screen is cut to it.
TEST_F(WizardPicking, TheExplorerKeepsTheSizeItGrewTo) {
    exploreIcons({"a"});
    const QSize smallest = form->size();
    const QSize grown = smallest + QSize(120, 90);
    form->resize(grown);
    click("Command5_0");
    EXPECT_NE(form->size(), grown) << "the summary at its own size";
    click("Command3_3");
    EXPECT_EQ(form->size(), grown) << "shown again";
    EXPECT_EQ(form->minimumSize(), smallest) << "and it can still shrink";
    form->close();
    form.reset();

    exploreIcons({"b"});
    EXPECT_EQ(form->size(), grown) << "the next run";
    form.reset();

    usersettings::rememberExplorerSize(QSize(100000, 100000));
    exploreIcons({"c"});
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_LE(form->width(), std::max(screen.width(), smallest.width()));
    EXPECT_LE(form->height(), std::max(screen.height(), smallest.height()));
}
