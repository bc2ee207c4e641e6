// The wizard by keyboard and by mouse gestures: Enter, Escape, mnemonics, the focus, the
// magnified picture, files dropped on the pages, and the file dialogs.
#include "IconCanvasWidget.h"
#include "IconCodec.h"
#include "IconMagnifier.h"
#include "QtUserDialogs.h"
#include "TestFiles.h"
#include "UserSettings.h"
#include "WizardDriver.h"

#include <QAbstractButton>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QSet>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <functional>

namespace {

// Adds helpers for the keyboard tests to the driver: they find the focus, send keys where the
// user's keys would go, and wait for pages that mnemonics reach late.
class WizardKeyboard : public WizardDriver {
public:
    // The window on screen and active, as keys and shortcuts need it.
    void startShown() {
        start();
        form->show();
        // Focus only moves within an active window, so the window is made active and awaited
        // before any key is sent.
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    QString focused() const {
        // An empty name when nothing has focus lets the checks fail with a readable value.
        QWidget* w = QApplication::focusWidget();
        return w != nullptr ? w->objectName() : QString();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key goes to the focused widget, as a user's would; with no focus it falls back to
        // the form itself.
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : form.get(), k, modifiers);
    }
    // Mnemonics press their buttons as a click the user sees, a moment later.
    bool waitForPage(int page) {
        // qWaitFor keeps processing events until the page shows or its default timeout runs out,
        // and then returns false.
        return QTest::qWaitFor([&] { return visiblePage() == page; });
    }
    // On the explorer page at entry 1 of two icons.
    void twoIconsExplored() {
        startShown();
        newDatabase("db", false);
        addIcon(picture("a.png", {{0, 0}}), "alpha", "first");
        // Beta's single black pixel sits at (1, 1), which the magnifier test looks for in the
        // enlarged picture.
        addIcon(picture("b.png", {{1, 1}}), "beta", "second");
        click("Command3_3");
    }
};

// Each case starts a new window, runs before, presses one key at the focus, and then checks the
// page, the icon count and the database name.
struct KeyCase {
    const char* label;
    std::function<void(WizardKeyboard&)> before; // leaves the focus where the key goes
    Qt::Key key;
    int page;         // the page visible after the key
    int count;        // icons after the key
    const char* name; // the database's name after the key
};

} // namespace

TEST_F(WizardKeyboard, EnterPressesEachPagesMainButtonAndEscapeBacksOut) {
    // Leaves the editor with a blank picture chosen through Browse, which takes the queued file,
    // and the focus on the comment field.
    const auto toEditor = [](WizardKeyboard& t) {
        t.newDatabase("db", false);
        t.click("Command3_2");
        t.dialogs.files.push_back(t.picture("p.png", {}));
        t.click("Command4_1");
        t.widget("Text3_2")->setFocus();
    };
    const auto toExplorer = [](WizardKeyboard& t) {
        t.newDatabase("db", false);
        t.addIcon(t.picture("p.png", {}), "p", "");
        t.click("Command3_3");
    };
    // Return presses the focused button when one has focus, otherwise the page's main button;
    // Escape backs out, and on the explorer it acts as Done and keeps the icon.
    const std::vector<KeyCase> cases = {
        {"start: the focused button", [](WizardKeyboard&) {}, Qt::Key_Return, 1, 0, "ksicons"},
        {"setup: Next from the name field",
         [](WizardKeyboard& t) {
             t.click("Command1_0");
             t.type("Text1", "typed");
         },
         Qt::Key_Return, 2, 0, "typed"},
        {"setup: Next from an option, keypad Enter",
         [](WizardKeyboard& t) {
             t.click("Command1_0");
             t.widget("Option1_1")->setFocus();
         },
         Qt::Key_Enter, 2, 0, "ksicons"},
        {"editor: Add from the comment field", toEditor, Qt::Key_Return, 2, 1, "db"},
        {"editor: Escape cancels", toEditor, Qt::Key_Escape, 2, 0, "db"},
        {"explorer: Done from the list", toExplorer, Qt::Key_Return, 2, 1, "db"},
        {"explorer: Escape is Done", toExplorer, Qt::Key_Escape, 2, 1, "db"},
        {"explorer: the focused Delete",
         [&](WizardKeyboard& t) {
             toExplorer(t);
             t.widget("Command5_1")->setFocus();
         },
         Qt::Key_Return, 2, 0, "db"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.label);
        startShown();
        c.before(*this);
        key(c.key);
        EXPECT_EQ(visiblePage(), c.page);
        EXPECT_EQ(form->database().entryCount(), c.count);
        EXPECT_EQ(form->database().dbName, c.name);
        // The window is destroyed so that the next case starts again from the start page.
        form.reset();
    }
}

TEST_F(WizardKeyboard, EachPageFocusesItsFirstControlAndTabSkipsReadOnlyFields) {
    startShown();
    // The start page opens with its first button focused, and the focus frame is drawn before any
    // key has been pressed.
    EXPECT_EQ(focused(), "Command1_0");
    EXPECT_TRUE(form->testAttribute(Qt::WA_KeyboardFocusChange)) << "the focus is drawn";
    key(Qt::Key_N, Qt::AltModifier); // mnemonic of "New Database"
    ASSERT_TRUE(waitForPage(1));
    EXPECT_EQ(focused(), "Text1");
    // The default name is selected on arrival, so typing replaces it instead of adding to it.
    EXPECT_EQ(widget<QLineEdit>("Text1")->selectedText(), "ksicons") << "typing replaces it";
    key(Qt::Key_8, Qt::AltModifier);
    // The mnemonic checks the option only once its delayed click lands, so the test waits for
    // that.
    EXPECT_TRUE(QTest::qWaitFor([&] { return widget<QRadioButton>("Option1_1")->isChecked(); }));
    key(Qt::Key_X, Qt::AltModifier); // "Next"
    ASSERT_TRUE(waitForPage(2));
    // Explore stays disabled while the database has no icons, so the focus goes to Add instead.
    EXPECT_EQ(focused(), "Command3_2") << "Add, as Explore is off without icons";

    key(Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(waitForPage(3));
    EXPECT_EQ(focused(), "Text3_1");
    key(Qt::Key_O, Qt::AltModifier); // the comment label's buddy
    EXPECT_EQ(focused(), "Text3_2");
    QStringList chain;
    // Six Tabs record where the focus lands: the read-only path field has to be skipped, and
    // Browse has to be reached.
    for (int i = 0; i < 6; ++i) {
        key(Qt::Key_Tab);
        chain << focused();
    }
    EXPECT_FALSE(chain.contains("Text3_0")) << chain.join(' ').toStdString();
    EXPECT_TRUE(chain.contains("Command4_1")) << chain.join(' ').toStdString();
    // Escape cancels the editor and returns to the summary; an icon is then added so that Explore
    // becomes enabled and takes the focus.
    key(Qt::Key_Escape);
    addIcon(picture("a.png", {}), "a", "");
    EXPECT_EQ(focused(), "Command3_3") << "Explore, now that there is an icon";
    EXPECT_TRUE(form->testAttribute(Qt::WA_KeyboardFocusChange)) << "still drawn";

    chain.clear();
    for (int i = 0; i < 6; ++i) {
        key(Qt::Key_Tab);
        chain << focused();
    }
    // The summary's three read-only fields must never take the focus.
    for (const char* readOnly : {"Text2_0", "Text2_1", "Text2_2"}) {
        EXPECT_FALSE(chain.contains(readOnly)) << chain.join(' ').toStdString();
    }
    key(Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(waitForPage(4));
    EXPECT_EQ(focused(), "list0");
    // Alt+N here reaches the name list, because mnemonics only have to be unique within a page;
    // the start page uses the same letter for its own button.
    key(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(focused(), "Combo1");
}

TEST_F(WizardKeyboard, CaptionsCarryOneMnemonicEachPerPage) {
    start();
    // The key set starts empty for each of the five pages: every button needs an ampersand, and
    // the letter after it must not repeat on that page.
    for (int i = 0; i < 5; ++i) {
        QWidget* page = widget(QStringLiteral("Frame1_%1").arg(i).toLatin1().constData());
        QSet<QChar> keys;
        for (QAbstractButton* b : page->findChildren<QAbstractButton*>()) {
            const qsizetype at = b->text().indexOf('&');
            ASSERT_GE(at, 0) << b->objectName().toStdString();
            const QChar k = b->text().at(at + 1).toLower();
            EXPECT_FALSE(keys.contains(k)) << b->objectName().toStdString();
            keys.insert(k);
        }
        for (QLabel* l : page->findChildren<QLabel*>()) {
            // Only labels with a buddy are counted, because their mnemonic moves the focus; the
            // others have nothing to move it to.
            if (l->buddy() != nullptr) {
                const qsizetype at = l->text().indexOf('&');
                ASSERT_GE(at, 0) << l->objectName().toStdString();
                const QChar k = l->text().at(at + 1).toLower();
                EXPECT_FALSE(keys.contains(k)) << l->objectName().toStdString();
                keys.insert(k);
            }
        }
    }
}

TEST_F(WizardKeyboard, APictureBoxMagnifiesItsIconByClickOrSpace) {
    twoIconsExplored();
    pick("list0", 1);
    // A plain click on the explorer's picture box opens the magnifier for the entry picked, entry
    // 2 here.
    QTest::mouseClick(widget("Picture4_0"), Qt::LeftButton);
    auto* view = widget("Frame1_4")->findChild<IconMagnifier*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->findChild<QLabel*>("MagnifiedName")->text(), "beta");
    EXPECT_EQ(view->findChild<QLabel*>("MagnifiedComment")->text(), "second");
    const QImage shown = view->findChild<QLabel*>("MagnifiedPicture")->pixmap().toImage();
    EXPECT_EQ(shown.size(), QSize(176, 176));
    // The colours at these points fix the scale, show the pixels drawn unblurred, and show that
    // grid lines fall only between pixels.
    EXPECT_EQ(shown.pixel(8 + 4, 8 + 4), IconMagnifier::kInkColour) << "pixel (1, 1), crisp";
    EXPECT_EQ(shown.pixel(8, 8), IconMagnifier::kInkColour);
    EXPECT_EQ(shown.pixel(4, 4), IconMagnifier::kScreenColour);
    EXPECT_EQ(shown.pixel(7, 4), IconMagnifier::kGridColour) << "a faint grid between pixels";
    EXPECT_EQ(shown.pixel(175, 175), IconMagnifier::kScreenColour) << "no grid at the edge";
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(view->isVisible());

    // Modify opens the editor, and its magnifier shows the name typed into the field even though
    // it has not been saved yet.
    click("Command5_2"); // the editor's box shows what the fields say now
    type("Text3_1", "gamma");
    widget("Picture2")->setFocus();
    QTest::keyClick(widget("Picture2"), Qt::Key_Space);
    auto* editorView = widget("Frame1_3")->findChild<IconMagnifier*>();
    ASSERT_NE(editorView, nullptr);
    EXPECT_TRUE(editorView->isVisible());
    EXPECT_EQ(editorView->findChild<QLabel*>("MagnifiedName")->text(), "gamma");
    // The page does not change, so Space opened the magnifier and did not press Add as Enter
    // would.
    EXPECT_EQ(visiblePage(), 3) << "Space on the picture is not Enter";
}

namespace {

struct DropCase {
    const char* label;
    const char* page;
    std::function<QStringList(WizardKeyboard&)> files;
    bool accepted;
};

} // namespace

TEST_F(WizardKeyboard, PagesAcceptOnlyTheFilesTheyTake) {
    // The paths do not need to exist, because only their names are judged: the start page takes
    // calculator files, the summary takes pictures, the editor refuses calculator files, and setup
    // takes nothing.
    const std::vector<DropCase> cases = {
        {"start: a calculator file", "Frame1_0",
         [](WizardKeyboard& t) { return QStringList{t.pictures.filePath("x.89y")}; }, true},
        {"start: a Voyage 200 file", "Frame1_0",
         [](WizardKeyboard& t) { return QStringList{t.pictures.filePath("x.v2y")}; }, true},
        {"editor: a Voyage 200 file", "Frame1_3",
         [](WizardKeyboard& t) { return QStringList{t.pictures.filePath("x.V2Y")}; }, false},
        {"start: a picture", "Frame1_0",
         [](WizardKeyboard& t) { return QStringList{t.pictures.filePath("x.png")}; }, false},
        {"summary: a picture", "Frame1_2",
         [](WizardKeyboard& t) { return QStringList{t.pictures.filePath("x.png")}; }, true},
        {"editor: a calculator file", "Frame1_3",
         [](WizardKeyboard& t) { return QStringList{t.pictures.filePath("x.9XY")}; }, false},
        {"setup: anything", "Frame1_1",
         [](WizardKeyboard& t) { return QStringList{t.pictures.filePath("x.png")}; }, false},
    };
    start();
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.label);
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& f : c.files(*this)) {
            urls << QUrl::fromLocalFile(f);
        }
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // A new event starts out accepted, so it is ignored first; acceptance can then come only
        // from the page's own handler.
        enter.ignore();
        QApplication::sendEvent(widget(c.page), &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted);
    }
}

TEST_F(WizardKeyboard, DroppedFilesAreOpenedMergedAddedOrTaken) {
    start();
    // A calculator file dropped on the start page is opened as the database, named after the file,
    // and left with nothing to save.
    drop("Frame1_0", {calcFileOf("three.89y", 3, TargetModel::Ti89)});
    EXPECT_EQ(visiblePage(), 2);
    EXPECT_EQ(text("Text2_2"), "3");
    EXPECT_EQ(form->database().dbName, "three");
    EXPECT_FALSE(form->hasUnsavedChanges()) << "opened, not changed";

    // On the summary, calculator files merge their icons into the database, so the count goes 3,
    // then 5, then 6, and one undo takes it back to 5.
    drop("Frame1_2", {calcFileOf("two.89y", 2, TargetModel::Ti89)});
    EXPECT_EQ(text("Text2_2"), "5");
    drop("Frame1_2", {calcFileOf("voyage.v2y", 1, TargetModel::Ti92PlusV200)});
    EXPECT_EQ(text("Text2_2"), "6") << "merged, not taken for a picture";
    form->undoStack().undo();
    EXPECT_EQ(text("Text2_2"), "5");

    const QString unreadable = pictures.filePath("notes.png");
    // This file has a picture's extension but holds text, so reading it fails.
    testfiles::write(unreadable, "no picture");
    const QString longName = picture("A very long name.png", {{0, 0}});
    const QString odd = picture("ab\u4E2Dcd.bmp", {{1, 1}});
    const std::size_t shown = dialogs.shown.size();
    // Of the three files dropped, the two that can be read become entries 6 and 7 (5 + 2 = 7),
    // while the unreadable one yields a single message that ends with its path.
    drop("Frame1_2", {longName, unreadable, odd});
    ASSERT_EQ(form->database().entryCount(), 7);
    EXPECT_EQ(form->database().entry(6).name, "A very l") << "cut to 8 characters";
    EXPECT_EQ(form->database().entry(7).name, "abcd") << "characters the calculator lacks go";
    EXPECT_EQ(form->database().entry(6).comment, "");
    EXPECT_EQ(form->database().entry(6).iconFile, longName.toStdString());
    EXPECT_EQ(items("Combo1").last(), "abcd");
    ASSERT_EQ(dialogs.shown.size(), shown + 1) << "one message for every file not read";
    EXPECT_TRUE(dialogs.shown.back().text.endsWith("\n" + unreadable));

    click("Command3_2");
    const QString dropped = picture("dropped.png", {{9, 9}});
    // A picture dropped on the editor fills the path field and draws the picture at once.
    drop("Frame1_3", {dropped});
    EXPECT_EQ(text("Text3_0"), dropped);
    IconBitmap expected{};
    // Byte 3 * 9 + 1 = 28 set to 0x40, with every other byte zero, is how the canvas sample holds
    // the single black pixel at (9, 9).
    expected[3 * 9 + 1] = 0x40;
    EXPECT_EQ(sampleCanvas(widget<IconCanvasWidget>("Picture2")->canvas()), expected);
    drop("Frame1_3", {unreadable});
    EXPECT_EQ(text("Text3_0"), "") << "as Browse does with a file it cannot draw";
}

TEST_F(WizardKeyboard, DialogsAskForEveryPictureFormatAndRememberTheirFolders) {
    start();
    newDatabase("db", false);
    click("Command3_2");
    // The fake dialogs record each request: Browse asks under the pictures key with every picture
    // format, and Merge asks under the databases key without them.
    click("Command4_1");
    ASSERT_EQ(dialogs.choices.size(), 1u);
    EXPECT_EQ(dialogs.choices.back().folderKey, "pictures");
    EXPECT_TRUE(dialogs.choices.back().pictureFormats);
    click("Command4_2");
    click("Command3_4");
    EXPECT_EQ(dialogs.choices.back().folderKey, "databases");
    EXPECT_FALSE(dialogs.choices.back().pictureFormats);

    const QStringList filters = QtUserDialogs::pictureFilters();
    ASSERT_FALSE(filters.isEmpty());
    // The first filter gathers every picture pattern into one entry, and each format also gets an
    // entry of its own.
    for (const char* pattern : {"*.bmp", "*.png", "*.gif", "*.pbm"}) {
        EXPECT_TRUE(filters.constFirst().contains(pattern)) << pattern;
    }
    EXPECT_TRUE(filters.contains("PNG (*.png)"));

    // The real dialog: the first run picks in one folder, the next opens there.
    QTemporaryDir elsewhere;
    const QString chosen = testfiles::picture(elsewhere.filePath("pick.png"), {});
    QtUserDialogs real(nullptr);
    UserDialogs::FileChoice choice{QLatin1String(EditorPage::kPictureFilter), 2, "pictures", true};
    QString openedIn;
    QString selectedFilter;
    QStringList offered;
    auto answer = [&](const QString& file) {
        // chooseFile blocks in the modal dialog's own event loop, so the answer is queued on a
        // zero timer that fires inside that loop; the file is captured by value because the
        // parameter is gone by then.
        QTimer::singleShot(0, [&, file] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            openedIn = dialog->directory().absolutePath();
            selectedFilter = dialog->selectedNameFilter();
            offered = dialog->nameFilters();
            if (file.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(file);
                static_cast<QDialog*>(dialog)->accept(); // public there
            }
        });
    };
    answer(chosen);
    // The first run accepts the file, and the filter preselected is the first one, covering all
    // the picture formats.
    EXPECT_EQ(real.chooseFile(choice), chosen);
    EXPECT_TRUE(filters.constFirst().startsWith(selectedFilter + " ("))
        << selectedFilter.toStdString();
    EXPECT_EQ(offered.mid(0, 2), QtUserDialogs::nameFilters(choice.filter))
        << "the pipe-separated ones first";
    EXPECT_EQ(offered.mid(2), filters);
    // The second run is cancelled and returns an empty path, but openedIn shows that it opened in
    // the folder remembered from the first pick.
    answer({});
    EXPECT_EQ(real.chooseFile(choice), "");
    EXPECT_EQ(openedIn, QDir(elsewhere.path()).absolutePath());
    EXPECT_EQ(QtUserDialogs::rememberedFolder("pictures"), QDir(elsewhere.path()).absolutePath());
    // Both the Qt settings and the application's own settings file lie under the temporary folder
    // while these tests run.
    EXPECT_TRUE(QSettings().fileName().startsWith(QDir::tempPath()))
        << "tests never write the user's settings";
    EXPECT_TRUE(usersettings::filePath().startsWith(QDir::tempPath()))
        << "tests never write the user's settings";
}
