// The editor and explorer pages, and whole sessions through the wizard on real files.
#include "IconCanvasWidget.h"
#include "IconCodec.h"
#include "IconFileReader.h"
#include "NameWarningLine.h"
#include "Payload.h"
#include "QImageIconCanvas.h"
#include "ShownText.h"
#include "TestFiles.h"
#include "WizardDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include <functional>

namespace {

using testfiles::bitmapOf;
using testfiles::Pixels;

// Samples what an icon widget's canvas currently draws into the 66-byte icon form, so a picture on
// screen can be compared with bitmapOf of the pixels it was made from.
IconBitmap shownBy(IconCanvasWidget* w) {
    return sampleCanvas(w->canvas());
}

// Adds helpers to the driver: one reads back what Create wrote, one builds a database and opens
// the explorer, and two give keyboard input and focus as a real user would.
class WizardEditing : public WizardDriver {
public:
    // The icons of a calculator file, through the reader "Open Database" uses.
    IconFile payloadOf(const QString& file) {
        // The same reader the wizard's "Open Database" uses, so a file that reads here is one the
        // program itself would open.
        Result<IconFile> read = IconFileReader::read(file);
        EXPECT_TRUE(read.ok()) << read.error();
        // On failure an empty IconFile comes back, so the caller's ASSERT on the record count
        // stops the test instead of indexing a missing record.
        return read ? std::move(*read) : IconFile{};
    }

    // A database of the given entries, made and left on the explorer page at entry 1.
    void explore(const std::vector<std::tuple<QString, QString, Pixels>>& entries,
                 bool ti89 = false) {
        start();
        newDatabase("db", ti89);
        int i = 0;
        for (const auto& [name, comment, pixels] : entries) {
            // Pictures are named p1.png, p2.png, … in entry order, so each entry's picture file is
            // distinct.
            addIcon(picture(QStringLiteral("p%1.png").arg(++i), pixels), name, comment);
        }
        // Explore goes to page 4 with entry 1 current, the state the explorer tests start from.
        click("Command3_3");
    }

    // The explorer's preview of the current icon; Picture2 below is the editor's canvas on page 3.
    auto* preview() { return widget<IconCanvasWidget>("Picture4_0"); }
    auto* canvas() { return widget<IconCanvasWidget>("Picture2"); }

    // Types text into field key by key, as a keyboard or an input method sends it: a character
    // beyond Latin-1 too, which QTest's keyClicks cannot send.
    static void typeKeys(QWidget* field, const QString& text) {
        for (qsizetype i = 0; i < text.size();) {
            // A character outside the Basic Multilingual Plane is two UTF-16 units; it is sent as
            // one event so the field never sees half a surrogate pair.
            const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, length));
            QApplication::sendEvent(field, &press);
            i += length;
        }
    }
    // The window on screen and active, as focus and clicks need it.
    void showActive() {
        form->show();
        // Offscreen or in a busy session a shown window need not be active; mouse clicks and Tab
        // focus tests need it to be.
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

} // namespace

// One long session: build a TI-89 database, explore, sort, delete, modify, create the file, then
// reopen it in a new window, merge a TI-92 Plus file into it and create again.
TEST_F(WizardEditing, ANewUserBuildsEditsAndCreatesADatabase) {
    start();
    newDatabase("games", true);
    const Pixels zetaPixels = {{0, 0}}, alphaPixels = {{21, 0}}, midPixels = {{5, 5}, {6, 6}};
    addIcon(picture("zeta.png", zetaPixels), "zeta", "last letter");
    addIcon(picture("alpha.bmp", alphaPixels), "alpha", "first letter");
    addIcon(picture("mid.gif.png", midPixels), "mid", "");
    // Text2_2 shows the entry count, and list0 lists entry numbers 1..N alongside Combo1's names.
    EXPECT_EQ(text("Text2_2"), "3");
    EXPECT_EQ(items("list0"), (QStringList{"1", "2", "3"}));

    click("Command3_3");
    EXPECT_EQ(visiblePage(), 4);
    // Entering the explorer selects entry 1 in both lists, whose comment is "last letter" because
    // zeta was added first.
    EXPECT_EQ(selected("list0"), 0);
    EXPECT_EQ(selected("Combo1"), 0);
    EXPECT_EQ(text("Text4_0"), "last letter");

    // Picking in list0 moves Combo1 to the same row, and picking in Combo1 moves list0, so the two
    // lists always name the same entry.
    pick("list0", 2);
    EXPECT_EQ(selected("Combo1"), 2);
    EXPECT_EQ(text("Text4_0"), "");
    EXPECT_EQ(shownBy(preview()), bitmapOf(midPixels));
    pick("Combo1", 1);
    EXPECT_EQ(selected("list0"), 1);
    EXPECT_EQ(text("Text4_0"), "first letter");
    EXPECT_EQ(shownBy(preview()), bitmapOf(alphaPixels));

    // Sorting reorders the entries by name while the numbers stay 1..3; the current entry becomes
    // 1, now "alpha".
    click("Command5_3"); // Sort
    EXPECT_EQ(items("Combo1"), (QStringList{"alpha", "mid", "zeta"}));
    EXPECT_EQ(items("list0"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(selected("list0"), 0);
    EXPECT_EQ(text("Text4_0"), "first letter");

    pick("list0", 1);
    // With entry 2 current, Delete removes "mid"; the selection then goes back to entry 1 (row 0).
    click("Command5_1"); // Delete entry 2, "mid"
    EXPECT_EQ(items("Combo1"), (QStringList{"alpha", "zeta"}));
    EXPECT_EQ(items("list0"), (QStringList{"1", "2"}));
    EXPECT_EQ(selected("Combo1"), 0);

    const Pixels newPixels = {{10, 10}, {11, 11}, {12, 12}};
    // Modify opens page 3 with the Add button captioned "Modify" and the fields holding the
    // current entry.
    click("Command5_2"); // Modify entry 1
    EXPECT_EQ(visiblePage(), 3);
    EXPECT_EQ(text("Command4_0"), "Modify");
    EXPECT_EQ(text("Text3_1"), "alpha");
    EXPECT_EQ(shownBy(canvas()), bitmapOf(alphaPixels));
    dialogs.files.push_back(picture("new.png", newPixels));
    click("Command4_1");
    EXPECT_EQ(shownBy(canvas()), bitmapOf(newPixels));
    type("Text3_2", "the first letter, longer");
    // The database is a TI-89 one, so the comment field keeps only the first 20 characters of the
    // 24 typed.
    EXPECT_EQ(text("Text3_2"), "the first letter, lo") << "cut to the TI-89's 20";
    click("Command4_0");
    EXPECT_EQ(visiblePage(), 4);
    EXPECT_EQ(text("Text4_0"), "the first letter, lo");
    EXPECT_EQ(shownBy(preview()), bitmapOf(newPixels));

    click("Command5_0"); // Done
    EXPECT_EQ(text("Text2_2"), "2");
    // Create writes the file into the program folder under the database name, with .89y for a
    // TI-89.
    click("Command3_0"); // Create!
    EXPECT_EQ(dialogs.texts().last(), "Done!\nDatabase created in " + at("games.89y"));
    // readCalcFile checks the container as a whole, checksum included; payloadOf below checks the
    // icons inside it.
    ASSERT_TRUE(testfiles::readCalcFile(at("games.89y"))) << "a sound file, checksum and all";
    const IconFile read = payloadOf(at("games.89y"));
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[0].name, "alpha");
    EXPECT_EQ(read.records[0].comment, "the first letter, lo");
    // 92 here: an entry with empty name and comment is 72 (see AddStartsAfresh), and this comment
    // has 20 characters.
    EXPECT_EQ(read.records[0].recordSize, 92);
    EXPECT_EQ(read.records[0].bitmap, bitmapOf(newPixels));
    EXPECT_EQ(read.records[1].name, "zeta");
    EXPECT_EQ(read.records[1].comment, "last letter");
    EXPECT_EQ(read.records[1].bitmap, bitmapOf(zetaPixels));

    // A fresh window opens what was made, merges more behind it and creates it again.
    ASSERT_TRUE(QFile::copy(at("games.89y"), pictures.filePath("games.89y")));
    IconDatabase other;
    // Byte strings beyond ASCII, to check that a merged name and comment come back byte for byte
    // after another Create.
    other.addEntry("\x80mega", "\xE9t\xE9", "");
    other.addEntry("b", "", "");
    const std::vector<std::uint8_t> otherPayload =
        writePayload(other, {bitmapOf({{1, 2}}), bitmapOf({{3, 4}})});
    ASSERT_TRUE(testfiles::calcFile(pictures.filePath("more.9xy"), TargetModel::Ti92PlusV200,
                                    otherPayload));
    // The old window is destroyed before the new one is made, so TearDown's check for leftover
    // windows sees only the new one.
    form.reset();
    start();
    dialogs.files.push_back(pictures.filePath("games.89y"));
    // Open Database takes its file from the queued dialog answer and fills the name, model and
    // entry list.
    click("Command1_1");
    EXPECT_EQ(text("Text2_0"), "games");
    EXPECT_EQ(text("Text2_1"), "TI-89");
    EXPECT_EQ(items("Combo1"), (QStringList{"alpha", "zeta"}));
    click("Command3_3");
    EXPECT_EQ(text("Text4_0"), "the first letter, lo");
    EXPECT_EQ(shownBy(preview()), bitmapOf(newPixels));
    pick("list0", 1);
    EXPECT_EQ(text("Text4_0"), "last letter");
    EXPECT_EQ(shownBy(preview()), bitmapOf(zetaPixels));
    click("Command5_0");

    dialogs.files.push_back(pictures.filePath("more.9xy"));
    // Merge appends the file's two icons after the existing two, for a count of 4; the model stays
    // TI-89.
    click("Command3_4");
    EXPECT_EQ(text("Text2_2"), "4");
    EXPECT_EQ(text("Text2_1"), "TI-89") << "a .9xy file leaves a TI-89 database as it is";
    // Combo1 shows the 0x80 byte of the merged name as the character given here, while the stored
    // name stays the raw byte (checked below).
    EXPECT_EQ(items("Combo1"),
              (QStringList{"alpha", "zeta", QString(QChar(0x03B1)) + "mega", "b"}));
    // The queued true answers the question Create asks when the database was opened from a file.
    dialogs.answers.push_back(true);
    click("Command3_0");
    // Opened from the user's folder: "Done!" says so, and offers to write over it too.
    EXPECT_TRUE(dialogs.texts().last().startsWith("Done!\nDatabase created in " + at("games.89y") +
                                                  "\nThe database was opened from "));
    const auto merged = payloadOf(at("games.89y"));
    ASSERT_EQ(merged.records.size(), 4u);
    EXPECT_EQ(merged.records[2].name, "\x80mega");
    EXPECT_EQ(merged.records[2].comment, "\xE9t\xE9");
    EXPECT_EQ(merged.records[2].bitmap, bitmapOf({{1, 2}}));
    EXPECT_EQ(merged.records[3].bitmap, bitmapOf({{3, 4}}));
    // The two earlier icons are unchanged by the merge and the second Create.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(merged.records[i].name, read.records[i].name);
        EXPECT_EQ(merged.records[i].bitmap, read.records[i].bitmap);
    }
}

// Opening a TI-92 Plus file, going into the editor and back without changing anything, and
// creating again must write the same payload bytes.
TEST_F(WizardEditing, OpeningAndCreatingWithoutEditsKeepsThePayloadBytes) {
    IconDatabase source;
    source.dbName = "x";
    // Names and comments with control and high bytes, and record sizes given directly to
    // appendEntries, so that anything recomputed from the entries would show up as changed bytes.
    source.appendEntries({{"\x01\x7F\xFF", std::string("\x0b\x80\x95\x97\xFE", 5), "", 76},
                          {"abc", "(none)", "", 78}});
    const std::vector<std::uint8_t> payload =
        writePayload(source, {bitmapOf({{0, 0}}), bitmapOf({{21, 21}})});
    ASSERT_TRUE(
        testfiles::calcFile(pictures.filePath("odd.9xy"), TargetModel::Ti92PlusV200, payload));
    start();
    dialogs.files.push_back(pictures.filePath("odd.9xy"));
    click("Command1_1");
    click("Command3_3");
    click("Command5_2"); // into the editor and back, unchanged
    // An entry read from a file has no picture file; the path field says so instead of showing a
    // scratch file.
    EXPECT_EQ(text("Text3_0"), "(the icon's own picture)") << "not its picture in scratch";
    click("Command4_0");
    click("Command5_0");
    click("Command3_0");
    const QByteArray written =
        testfiles::read(at("odd.9xy")).mid(88, static_cast<int>(payload.size()));
    EXPECT_EQ(written, QByteArray(reinterpret_cast<const char*>(payload.data()),
                                  static_cast<int>(payload.size())));
}

// The name field holds 8 characters and the comment field 20 on a TI-89 and 32 otherwise, whether
// text comes from keys, the clipboard or setText.
TEST_F(WizardEditing, NameAndCommentLimitsCutTypedPastedAndCodeSetText) {
    start();
    newDatabase("db", true);
    click("Command3_2");
    EXPECT_EQ(text("Text3_1"), "new");
    EXPECT_EQ(text("Text3_2"), "(none)");
    EXPECT_EQ(text("Command4_0"), "Add");

    auto* name = widget<QLineEdit>("Text3_1");
    name->setText("abcdefgh");
    // A ninth key on a full name is dropped rather than pushing out a character.
    QTest::keyClicks(name, "i");
    EXPECT_EQ(name->text(), "abcdefgh");

    name->setText("");
    QApplication::clipboard()->setText("123456789012");
    name->paste();
    // Pasting 12 characters keeps the first 8.
    EXPECT_EQ(name->text(), "12345678");

    // Typing in the middle of a full field keeps the caret where the user typed.
    name->setText("abcdefgh");
    name->setCursorPosition(2);
    QTest::keyClicks(name, "X");
    // Inserting at position 2 of a full field keeps the inserted "X" and drops the last character,
    // "h", and the caret follows the insertion to 3.
    EXPECT_EQ(name->text(), "abXcdefg");
    EXPECT_EQ(name->cursorPosition(), 3);

    auto* comment = widget<QLineEdit>("Text3_2");
    comment->setText(QString(40, 'c'));
    EXPECT_EQ(comment->text(), QString(20, 'c'));
    comment->setText(QString(20, 'd'));
    EXPECT_EQ(comment->text(), QString(20, 'd'));

    // A character the calculator has no byte for is not taken.
    comment->setText("");
    for (const QString& key :
         {QStringLiteral("a"), QStringLiteral("\u4E2D"), QStringLiteral("b")}) {
        // Key events carrying text, as an input method sends them; the CJK character between "a"
        // and "b" is dropped.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(comment, &press);
    }
    EXPECT_EQ(comment->text(), "ab");

    click("Command4_2"); // Cancel
    // Changing the database to TI-92 Plus (Option1_0) through the settings page raises the comment
    // limit to 32.
    click("Command3_1");
    widget<QRadioButton>("Option1_0")->setChecked(true);
    click("Command2");
    click("Command3_2");
    // The same field widget is reused, so the pointer taken earlier still reaches it.
    comment->setText(QString(40, 'c'));
    EXPECT_EQ(comment->text(), QString(32, 'c'));
}

// A 32-character comment stored while the model allowed it stays stored after switching to TI-89;
// only editing the entry shortens it.
TEST_F(WizardEditing, ALongCommentOpenedAfterSwitchingToTi89) {
    const QString longComment(32, 'k');
    explore({{"a", longComment, {{0, 0}}}});
    click("Command5_0");
    click("Command3_1");
    widget<QRadioButton>("Option1_1")->setChecked(true);
    click("Command2");
    EXPECT_EQ(form->database().entry(1).comment.size(), 32u);

    click("Command3_3");
    click("Command5_2");
    // The editor shows it cut to the TI-89's 20 characters.
    EXPECT_EQ(text("Text3_2"), QString(20, 'k'));
    click("Command4_2"); // Cancel keeps what is stored
    EXPECT_EQ(visiblePage(), 4);
    EXPECT_EQ(form->database().entry(1).comment.size(), 32u);
    // 104 = 72 + 32 comment characters; after Modify it becomes 92 = 72 + 20.
    EXPECT_EQ(form->database().entry(1).recordSize, 104);
    // The explorer shows the stored comment whole, 32 characters.
    EXPECT_EQ(text("Text4_0"), longComment);

    click("Command5_2");
    click("Command4_0"); // Modify stores the shortened one
    EXPECT_EQ(form->database().entry(1).comment, std::string(20, 'k'));
    EXPECT_EQ(form->database().entry(1).recordSize, 92);
}

// Entries with the same or case-different names; the wizard must keep track of which one is which
// by position, not by name.
TEST_F(WizardEditing, EqualNamesAreToldApartByTheirPlace) {
    explore({{"b", "first b", {{1, 0}}},
             {"B", "first B", {{2, 0}}},
             {"a", "the a", {{3, 0}}},
             {"B", "second B", {{4, 0}}}});
    pick("Combo1", 3);
    EXPECT_EQ(selected("list0"), 3);
    EXPECT_EQ(text("Text4_0"), "second B");
    EXPECT_EQ(shownBy(preview()), bitmapOf({{4, 0}}));

    click("Command5_3");
    // The expected order puts "B" before "a" and "b", a byte-wise comparison; the two "B"s keep
    // their relative order, "first B" then "second B".
    EXPECT_EQ(items("Combo1"), (QStringList{"B", "B", "a", "b"}));
    const IconDatabase& db = form->database();
    EXPECT_EQ(db.entry(1).comment, "first B");
    EXPECT_EQ(db.entry(2).comment, "second B");
    pick("list0", 1);
    EXPECT_EQ(text("Text4_0"), "second B");
    EXPECT_EQ(shownBy(preview()), bitmapOf({{4, 0}}));
}

// After deleting the current last entry, entry 1 becomes current, not the new last one.
TEST_F(WizardEditing, DeletingTheLastOfFourMakesEntryOneCurrent) {
    explore({{"A", "1", {}}, {"B", "2", {}}, {"C", "3", {}}, {"D", "4", {}}});
    pick("list0", 3);
    click("Command5_1");
    EXPECT_EQ(items("list0"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(items("Combo1"), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(selected("list0"), 0);
    EXPECT_EQ(selected("Combo1"), 0);
    EXPECT_EQ(text("Text4_0"), "1");
    EXPECT_EQ(visiblePage(), 4);
}

// Renaming entry 2 changes only its item in Combo1; the numbers and the selection stay.
TEST_F(WizardEditing, ModifyingOnlyTheNameRewritesItsItemAlone) {
    explore({{"one", "1", {}}, {"two", "2", {}}});
    pick("list0", 1);
    click("Command5_2");
    type("Text3_1", "deux");
    click("Command4_0");
    EXPECT_EQ(items("Combo1"), (QStringList{"one", "deux"}));
    EXPECT_EQ(items("list0"), (QStringList{"1", "2"}));
    EXPECT_EQ(selected("Combo1"), 1);
    EXPECT_EQ(text("Text4_0"), "2");
}

// Covers a cancelled file dialog, a file that is not a picture, and an Add without a picture.
TEST_F(WizardEditing, BrowseNeedsAPictureItCanDraw) {
    start();
    newDatabase("db", false);
    click("Command3_2");
    // No answer is queued, so the fake dialog returns as if cancelled; the filter and preselected
    // index are still recorded.
    click("Command4_1"); // cancelled dialog
    EXPECT_EQ(dialogs.filters.last(), "Tous les fichiers (*.*)|*.*|Bitmap (*.bmp)|*.bmp|");
    // Index 2 of the filter list selects the Bitmap filter, the second filter pair.
    EXPECT_EQ(dialogs.preselected.back(), 2);
    EXPECT_EQ(text("Text3_0"), "");
    EXPECT_EQ(shownBy(canvas()), IconBitmap{});
    click("Command4_0");
    EXPECT_EQ(dialogs.texts().last(), "Please choose an icon");
    // The "Please choose an icon" box is shown without an icon, and the editor stays on page 3
    // with nothing added.
    EXPECT_EQ(dialogs.shown.back().icon, UserDialogs::Icon::None);
    EXPECT_EQ(visiblePage(), 3);
    EXPECT_EQ(form->database().entryCount(), 0);

    const QString notes = pictures.filePath("notes.bmp");
    testfiles::write(notes, "no pixels here");
    dialogs.files.push_back(notes);
    click("Command4_1");
    // A .bmp whose contents cannot be decoded is reported with its path, and the path field stays
    // empty.
    EXPECT_EQ(dialogs.texts().last(), notes + "\nis not a picture that can be read.");
    EXPECT_EQ(text("Text3_0"), "");
    click("Command4_0");
    EXPECT_EQ(dialogs.texts().last(), "Please choose an icon");

    // Cancel in Add mode returns to page 2, the database page, rather than the explorer.
    click("Command4_2"); // Cancel in Add mode
    EXPECT_EQ(visiblePage(), 2);
    EXPECT_EQ(form->database().entryCount(), 0);
}

// A picture chosen for a new icon left the name "new"; it now names the icon as a dropped
// picture does, until the user types a name of their own.
TEST_F(WizardEditing, APictureChosenForANewIconNamesItUntilTheUserTypesAName) {
    // A file name with a space and more than eight characters, to show how it is cut for the icon
    // name.
    const QString sunflower = picture("sunflower garden.png", {{1, 1}});
    const QString cat = picture("cat.bmp", {{2, 2}});
    const struct {
        const char* label;
        std::function<void(WizardEditing&)> before;
        QStringList chosen;
        QString name;
    } cases[] = {
        {"untouched, cut to eight characters", [](WizardEditing&) {}, {sunflower}, "sunflowe"},
        {"each picture while untouched", [](WizardEditing&) {}, {sunflower, cat}, "cat"},
        {"typed by the user",
         [](WizardEditing& t) {
             // Selecting all first so the typed name replaces "new" rather than being appended to
             // it.
             t.widget<QLineEdit>("Text3_1")->selectAll();
             QTest::keyClicks(t.widget<QLineEdit>("Text3_1"), "mine");
         },
         {cat},
         "mine"},
    };
    start();
    newDatabase("db", false);
    // The cases run in one session, so each adds one icon; the first one, "sunflowe", is the entry
    // Modify opens below.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        click("Command3_2");
        // Runs after Add opens the editor and before any picture is chosen, so a typed name is
        // already there when the picture comes.
        c.before(*this);
        for (const QString& path : c.chosen) {
            dialogs.files.push_back(path);
            click("Command4_1");
        }
        EXPECT_EQ(text("Text3_1"), c.name);
        click("Command4_0");
        // The icon is stored under the same name the field showed.
        EXPECT_EQ(form->database().entries().back().name, c.name.toStdString());
    }
    // An icon's own name stays when Modify takes another picture.
    click("Command3_3");
    // After three adds the explorer opens at entry 1, the "sunflowe" icon from the first case.
    click("Command5_2");
    ASSERT_EQ(text("Text3_1"), "sunflowe");
    dialogs.files.push_back(cat);
    click("Command4_1");
    EXPECT_EQ(text("Text3_1"), "sunflowe");
}

TEST_F(WizardEditing, APictureThatVanishedIsReportedWhenShown) {
    explore({{"a", "", {{0, 0}}}, {"b", "", {{1, 1}}}});
    // Entry 2's picture file is deleted behind the wizard's back; showing that entry must report
    // it.
    const std::string gone = form->database().entry(2).iconFile;
    ASSERT_TRUE(QFile::remove(QString::fromStdString(gone)));
    const std::size_t before = dialogs.shown.size();
    pick("list0", 1);
    // Exactly one box is shown, beginning with the missing file's path, and the preview is left
    // blank.
    ASSERT_EQ(dialogs.shown.size(), before + 1);
    EXPECT_TRUE(dialogs.shown.back().text.startsWith(QString::fromStdString(gone)));
    EXPECT_EQ(shownBy(preview()), IconBitmap{});
    click("Command5_2");
    EXPECT_EQ(visiblePage(), 3);
    // Opening the editor on the same entry reports the missing file once more.
    EXPECT_EQ(dialogs.shown.size(), before + 2);
}

// After Modify and Cancel, a later Add must not show the modified entry's path, name, comment or
// picture.
TEST_F(WizardEditing, AddStartsAfreshAfterAnEarlierEdit) {
    explore({{"a", "comment", {{0, 0}}}});
    click("Command5_2");
    click("Command4_2");
    click("Command5_0");
    click("Command3_2");
    EXPECT_EQ(text("Text3_0"), "");
    EXPECT_EQ(text("Text3_1"), "new");
    EXPECT_EQ(text("Text3_2"), "(none)");
    EXPECT_EQ(text("Command4_0"), "Add");
    EXPECT_EQ(shownBy(canvas()), IconBitmap{});
    dialogs.files.push_back(picture("x.png", {}));
    click("Command4_1");
    type("Text3_1", "");
    type("Text3_2", "");
    click("Command4_0");
    // 72 is the record size with an empty name and an empty comment.
    EXPECT_EQ(form->database().entry(2).recordSize, 72);
    EXPECT_EQ(form->database().entry(2).name, "");
}

// At 32,767 icons every way in says the database is full, and nothing already there changes:
// a merge that would cross the limit adds none of its icons, dropped pictures stop at it, and
// Add refuses. The database is filled as a user fills it, by merging files.
TEST_F(WizardEditing, AFullDatabaseTurnsAwayMoreIconsFromEveryWayIn) {
    // 41 merges of 798 icons give 32,718; the rest file holds (32767 − 1) % 798 = 48, for 32,766,
    // one short of the limit.
    constexpr int kPerFile = 798; // the most empty-comment icons one file holds
    start();
    newDatabase("full", false);
    const QString big = calcFileOf("big.9xy", kPerFile, TargetModel::Ti92PlusV200);
    const QString rest = calcFileOf("rest.9xy", (IconDatabase::kMaxEntries - 1) % kPerFile,
                                    TargetModel::Ti92PlusV200);
    for (int i = 0; i < (IconDatabase::kMaxEntries - 1) / kPerFile; ++i) {
        dialogs.files.push_back(big);
        click("Command3_4");
    }
    dialogs.files.push_back(rest);
    click("Command3_4");
    ASSERT_EQ(form->database().entryCount(), IconDatabase::kMaxEntries - 1);
    const std::size_t boxes = dialogs.shown.size();

    dialogs.files.push_back(calcFileOf("two.9xy", 2, TargetModel::Ti92PlusV200));
    // Merging 2 more would make 32,768, so none are added and one box explains why.
    click("Command3_4");
    EXPECT_EQ(form->database().entryCount(), IconDatabase::kMaxEntries - 1);
    ASSERT_EQ(dialogs.shown.size(), boxes + 1);
    EXPECT_TRUE(dialogs.shown.back().text.contains(
        "holds 2 icons: with them the database would have more than 32767."))
        << dialogs.shown.back().text.toStdString();

    // Dropping two pictures on the database page adds the first, reaching 32,767, and the second
    // is refused with the "full" message.
    drop("Frame1_2", {picture("a.bmp", {{0, 0}}), picture("b.bmp", {{1, 1}})});
    EXPECT_EQ(form->database().entryCount(), IconDatabase::kMaxEntries);
    EXPECT_EQ(form->database().entries().back().name, "a");
    EXPECT_EQ(dialogs.shown.back().text, "The database holds 32767 icons, as many as it can.");
    EXPECT_EQ(text("Text2_2"), "32767");

    const std::size_t before = dialogs.shown.size();
    // Add through the editor is refused the same way, with one box.
    addIcon(picture("c.bmp", {{2, 2}}), "c", "");
    EXPECT_EQ(form->database().entryCount(), IconDatabase::kMaxEntries);
    ASSERT_EQ(dialogs.shown.size(), before + 1);
    EXPECT_EQ(dialogs.shown.back().text, "The database holds 32767 icons, as many as it can.");

    // Undo takes back the dropped picture, the last step on the stack, which shows that the
    // refused Add pushed nothing.
    form->undoStack().undo();
    EXPECT_EQ(form->database().entryCount(), IconDatabase::kMaxEntries - 1)
        << "the refused Add left no step to undo";
}

// The line under the name says, as the user types, what the calculator's shell will make of the
// name; the field keeps what it can, and screen readers hear the line with the field.
TEST_F(WizardEditing, TheLineUnderTheNameSaysWhatTheShellWillMakeOfIt) {
    // Each case types a name into the editor and checks the field, the warning line, the field's
    // accessible description and the line's tooltip.
    const QString noProgram = "No program can have this name: the shell shows this icon for none.";
    const QString euroLeftOut =
        QString::fromUtf8("\u201C\u20AC\u201D is not one of the calculator's characters and was "
                          "left out.");
    const struct {
        const char* label;
        // Modify cases pick entry number modify − 1 as a row, since list0 rows start at 0.
        int modify; // the entry modified; 0 adds a new icon (icon 4)
        QString typed;
        QString field;
        QString line;
    } cases[] = {
        {"a fresh name", 0, "tetris", "tetris", ""},
        {"a blank and a sign", 0, "hi five!", "hi five!", noProgram},
        {"a digit first", 0, "2d", "2d", noProgram},
        {"no name at all", 0, "", "", noProgram},
        {"an icon before has it, in another case", 0, "ONE", "ONE",
         QString::fromUtf8("Icon 1 \u201Cone\u201D has this name: the shell takes that one, the "
                           "first.")},
        {"an icon after has it", 1, "Two", "Two",
         QString::fromUtf8("Icon 2 \u201Ctwo\u201D has this name too: the shell takes this one, "
                           "the first.")},
        {"its own name", 2, "TWO", "TWO", ""},
        {"a character the calculator lacks", 0, QString::fromUtf8("ab\u20ACc"), "abc", euroLeftOut},
        {"left out, then no program name", 0, QString::fromUtf8("\u20AC"), "",
         euroLeftOut + ' ' + noProgram},
        {"cut to eight, then the name an icon has", 0, "pi_3_and_more", "pi_3_and",
         QString::fromUtf8("Icon 3 \u201Cpi_3_and\u201D has this name: the shell takes that "
                           "one, the first.")},
    };
    // Three icons whose names the cases compare against: "one", "two" and "pi_3_and".
    explore({{"one", "", {{0, 0}}}, {"two", "", {{1, 1}}}, {"pi_3_and", "", {{2, 2}}}});
    auto* name = widget<QLineEdit>("Text3_1");
    auto* line = widget<NameWarningLine>("nameWarning");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A Modify case ends on page 4 after Cancel; Done returns to page 2, where both Add and
        // Explore are.
        if (visiblePage() == 4) {
            click("Command5_0"); // Done
        }
        if (c.modify == 0) {
            click("Command3_2"); // Add
        } else {
            click("Command3_3"); // Explore
            pick("list0", c.modify - 1);
            click("Command5_2"); // Modify
        }
        ASSERT_EQ(visiblePage(), 3);
        name->selectAll();
        // Clears the field with a key so the change goes through the same path as typing.
        QTest::keyClick(name, Qt::Key_Backspace);
        typeKeys(name, c.typed);
        EXPECT_EQ(name->text(), c.field);
        EXPECT_EQ(line->said(), c.line);
        EXPECT_EQ(name->accessibleDescription(), c.line);
        EXPECT_EQ(line->toolTip(), c.line);
        EXPECT_GE(line->y(), name->geometry().bottom()) << "under the field";
        // The shown text fits the line's width, so a long message is shortened for display while
        // said() keeps it whole.
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->width());
        if (!c.line.isEmpty()) {
            EXPECT_FALSE(line->text().isEmpty());
        }
        click("Command4_2"); // Cancel
    }

    // A character left out is said for the rest of the edit, once, with what holds of the name.
    ASSERT_EQ(visiblePage(), 2);
    click("Command3_2");
    name->selectAll();
    // Two dropped euro signs give the left-out message once; the blank adds the no-program
    // message.
    typeKeys(name, QString::fromUtf8("x\u20ACy\u20AC z"));
    EXPECT_EQ(name->text(), "xy z");
    EXPECT_EQ(line->said(), euroLeftOut + ' ' + noProgram);
    QTest::keyClick(name, Qt::Key_Backspace);
    // Deleting " z" leaves "xy", a valid name, yet the left-out message stays for the rest of the
    // edit.
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(line->said(), euroLeftOut);
    // Pasted, as typed.
    name->selectAll();
    QApplication::clipboard()->setText(QString::fromUtf8("pa\u20ACste"));
    // Pasted text is filtered like typed text: the euro is dropped and the message stays.
    name->paste();
    EXPECT_EQ(name->text(), "paste");
    EXPECT_EQ(line->said(), euroLeftOut);
    // The next icon starts without a word: "new" is a name a program can have.
    click("Command4_2");
    // A new Add starts with an empty line even after the previous edit's message.
    click("Command3_2");
    EXPECT_EQ(line->said(), "");
}

// Clicking into "new" or "(none)" and typing used to give "(none)Logo": the defaults are
// selected as their field takes the focus, by the mouse or by the keyboard.
TEST_F(WizardEditing, TypingIntoTheDefaultsReplacesThem) {
    start();
    // Mouse clicks and Tab only move focus in an active window.
    showActive();
    newDatabase("db", false);
    click("Command3_2");
    auto* name = widget<QLineEdit>("Text3_1");
    auto* comment = widget<QLineEdit>("Text3_2");
    ASSERT_EQ(name->text(), "new");
    ASSERT_EQ(comment->text(), "(none)");

    // Clicking a field that still holds its default selects the whole default, so typing replaces
    // it.
    QTest::mouseClick(comment, Qt::LeftButton, {}, comment->rect().center());
    ASSERT_TRUE(comment->hasFocus());
    QTest::keyClicks(comment, "Logo");
    EXPECT_EQ(comment->text(), "Logo");

    // Clicking near the right edge still selects all of "new", not just placing the caret there.
    QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(name->width() - 4, name->height() / 2));
    ASSERT_TRUE(name->hasFocus());
    QTest::keyClicks(name, "logo");
    EXPECT_EQ(name->text(), "logo");

    // A text of the user's own keeps the caret where the click put it.
    QTest::mouseClick(comment, Qt::LeftButton, {}, comment->rect().center());
    // Text the user typed is not selected on click; only the defaults are.
    EXPECT_FALSE(comment->hasSelectedText());

    // Back to a default, reached with Tab from the name.
    comment->setText("(none)");
    // With focus set programmatically on the name, Tab into the comment must also select the
    // restored "(none)".
    name->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(name, Qt::Key_Tab);
    ASSERT_TRUE(comment->hasFocus());
    QTest::keyClicks(comment, "Game");
    EXPECT_EQ(comment->text(), "Game");

    click("Command4_2");
    // Left alone, the defaults are what the database stores.
    dialogs.files.push_back(picture("x.png", {{1, 1}}));
    click("Command3_2");
    click("Command4_1");
    click("Command4_0");
    ASSERT_EQ(form->database().entryCount(), 1);
    // Left untouched, "new" is replaced by the picture's name, while the "(none)" comment is
    // stored as is.
    EXPECT_EQ(form->database().entry(1).name, "x") << "named after its picture";
    EXPECT_EQ(form->database().entry(1).comment, "(none)");
}

// The path field names the picture as the user knows it, in the user's folder or in the working
// folder the program keeps its own files in, when the icon is added and when it is modified.
TEST_F(WizardEditing, ThePathFieldNamesThePictureTheUserChose) {
    start();
    newDatabase("db", false);
    // A picture in the user's folder, one in the program folder, and one whose name looks like
    // HTML markup.
    const QString chosen[] = {picture("mine.png", {{1, 1}}),
                              testfiles::picture(at("here.png"), {{2, 2}}),
                              picture("<img src=x>.png", {{3, 3}})};
    for (const QString& path : chosen) {
        SCOPED_TRACE(path.toStdString());
        click("Command3_2");
        dialogs.files.push_back(path);
        click("Command4_1");
        EXPECT_EQ(text("Text3_0"), path);
        // The tooltip must show the path literally, not render it as rich text.
        EXPECT_EQ(shownOfToolTip(widget("Text3_0")->toolTip()), path) << "shown as written";
        click("Command4_0");
        click("Command3_3");
        // The icon just added is the last entry; its row is the count minus one.
        pick("list0", form->database().entryCount() - 1);
        click("Command5_2");
        EXPECT_EQ(text("Text3_0"), path);
        click("Command4_2");
        click("Command5_0");
    }
}
