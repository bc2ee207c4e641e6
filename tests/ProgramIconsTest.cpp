// "Icons for the calculator's programs…" offline: calculator files and groups made with
// libtifiles here, listed in the real dialog, the entries it adds (names, comments, starter
// pictures, one undo), and the choices refused whole.
#include "ProgramIcons.h"
#include "LocalFileSystem.h"
#include "ProgramFiles.h"
#include "ProgramsDialog.h"
#include "QImageIconCanvas.h"
#include "StarterIcon.h"
#include "Translations.h"
#include "WizardDriver.h"

#include <QAction>
#include <QTreeWidget>

#include <fstream>

namespace {

using namespace programfiles;

// One calculator file of the case: its variables, or bytes that are no such file.
struct FileSpec {
    // Only the file's name; write() puts it in the pictures folder, and each expected problem line
    // starts with that same folder path.
    std::string name;
    CalcModel model = CALC_TI89;
    std::vector<Variable> variables;
    bool damaged = false; // written, then cut to half its length
};

// What the dialog lists: name, folder, kind, the icon column, checked or not.
struct RowSpec {
    // Columns 0, 1, 2 and 4 of the dialog's tree, in that order; column 3 is never read or
    // compared.
    QString name, folder, kind, icon;
    bool checked;
    // Defaulted so that EXPECT_EQ can compare whole lists of rows, and PrintTo below can print
    // them when they differ.
    bool operator==(const RowSpec&) const = default;
};

// The test framework finds this when a RowSpec comparison fails, and prints the fields split by
// bars, with checked or a dash last.
void PrintTo(const RowSpec& r, std::ostream* os) {
    *os << r.name.toStdString() << "|" << r.folder.toStdString() << "|" << r.kind.toStdString()
        << "|" << r.icon.toStdString() << "|" << (r.checked ? "checked" : "-");
}

// One parameter row: the family and icon names of the database opened first, the files written and
// offered to the dialog, then the rows and problem lines it must show after listing.
struct ProgramsCase {
    const char* label;
    TargetModel family;
    std::vector<std::string> icons; // of the open database
    std::vector<FileSpec> files;
    std::vector<RowSpec> rows;
    std::vector<QString> problems; // each the start of one line under the list, a file's name
};

// Reads the top-level items in the tree's own order, so each case's expected rows follow the
// dialog's sort: folder first, then name without regard to case (9lives, a b, chess, PAINT, x-y).
std::vector<RowSpec> rowsOf(const QTreeWidget& tree) {
    std::vector<RowSpec> rows;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = tree.topLevelItem(i);
        // Column 3 is skipped; column 4 holds the icon status text.
        rows.push_back({item->text(0), item->text(1), item->text(2), item->text(4),
                        item->checkState(0) == Qt::Checked});
        // What cannot be added cannot be checked either.
        EXPECT_EQ(bool(item->flags() & Qt::ItemIsUserCheckable), item->text(4) == "no icon")
            << item->text(0).toStdString();
    }
    return rows;
}

// Adds the steps these tests share to the wizard driver: a database opened in the window,
// calculator files written in its pictures folder, and the programs dialog worked by a queued
// driver.
class ProgramIconsWizard : public WizardDriver {
public:
    // A database file of the family holding icons of these names, opened in the window.
    void openDatabase(TargetModel family, const std::vector<std::string>& names) {
        // Only the names matter to the dialog, which marks a program as having an icon when its
        // name matches one here regardless of case (tetris against Tetris, PAINT against Paint).
        IconDatabase db;
        std::vector<IconBitmap> bitmaps;
        for (const std::string& name : names) {
            (void)db.addEntry(name, "", "");
            bitmaps.push_back(IconBitmap{0xAA});
        }
        // The extension follows the family, and the dialog judges each program file against it:
        // other.9xp is refused while a TI-89 database is open.
        const QString path =
            pictures.filePath(family == TargetModel::Ti89 ? "icons.89y" : "icons.9xy");
        ASSERT_TRUE(testfiles::calcFile(path, family, writePayload(db, bitmaps)));
        ASSERT_TRUE(form->openDatabaseFile(path));
        // The later steps expect the window on page 2 once the database is open.
        ASSERT_EQ(visiblePage(), 2);
    }

    // Writes the variables with libtifiles and returns the path, which the tests queue as the
    // files the dialog is given.
    QString write(const FileSpec& f) {
        const QString path = pictures.filePath(QString::fromStdString(f.name));
        EXPECT_EQ(programfiles::write(path.toStdString(), f.model, f.variables), 0) << f.name;
        // Halving the finished file is how the damaged case is made; that case expects bad.89g to
        // be reported as damaged.
        if (f.damaged) {
            QByteArray bytes = testfiles::read(path);
            bytes.truncate(bytes.size() / 2);
            EXPECT_TRUE(testfiles::write(path, bytes));
        }
        return path;
    }

    // Opens the dialog from the summary's context menu; driver works it and says how it ends.
    void openDialog(std::function<int(ProgramsDialog&)> driver) {
        // The driver is queued before the action fires because the dialog runs inside trigger();
        // if the dialog shown is of another type, it is rejected.
        dialogs.dialogDrivers.push_back([driver](QDialog& d) {
            auto* dialog = qobject_cast<ProgramsDialog*>(&d);
            EXPECT_NE(dialog, nullptr);
            return dialog == nullptr ? int(QDialog::Rejected) : driver(*dialog);
        });
        QAction* action = widget("Frame1_2")->findChild<QAction*>("programIconsAction");
        ASSERT_NE(action, nullptr);
        action->trigger();
        EXPECT_TRUE(dialogs.dialogDrivers.empty()) << "the dialog was not shown";
    }

    // Lists files in the dialog; the status line.
    static QString listFiles(ProgramsDialog& dialog) {
        // The click uses the file list queued in dialogs.fileLists before the dialog opened.
        dialog.findChild<QPushButton*>("listFiles")->click();
        return dialog.findChild<QLabel*>("status")->text();
    }
    // OK is enabled only once programs are listed; the result read after the click tells whether
    // the dialog accepted.
    static int accept(ProgramsDialog& dialog) {
        QPushButton* ok = dialog.findChild<QPushButton*>("ok");
        EXPECT_TRUE(ok->isEnabled());
        ok->click();
        return dialog.result();
    }
};

class ProgramsFromFilesInTheDialog : public ProgramIconsWizard,
                                     public testing::WithParamInterface<ProgramsCase> {};

} // namespace

// Each case rejects the dialog at the end, then checks the database still holds only the icons it
// was opened with, so listing alone changes nothing.
TEST_P(ProgramsFromFilesInTheDialog, ListsAndMarksEachProgramAndSaysWhyFilesAreLeftOut) {
    const ProgramsCase& c = GetParam();
    start();
    openDatabase(c.family, c.icons);
    QStringList paths;
    for (const FileSpec& f : c.files) {
        paths << write(f);
    }
    // One list of paths, given as the single answer when the dialog asks for files.
    dialogs.fileLists.push_back(paths);
    openDialog([&](ProgramsDialog& dialog) {
        listFiles(dialog);
        EXPECT_EQ(rowsOf(*dialog.findChild<QTreeWidget*>("programs")), c.rows);
        auto* problems = dialog.findChild<QLabel*>("problems");
        // Splitting empty text gives one empty line, so empty text is taken as no lines at all.
        const QStringList lines =
            problems->text().isEmpty() ? QStringList() : problems->text().split('\n');
        EXPECT_EQ(lines.size(), static_cast<qsizetype>(c.problems.size()))
            << problems->text().toStdString();
        // Bounded by both sizes so that a count mismatch, already reported above, never indexes
        // past either list.
        for (std::size_t i = 0; i < c.problems.size() && i < std::size_t(lines.size()); ++i) {
            // A problem line begins with the file's full path and its reason, e.g. the folder path
            // followed by bad.89g is damaged.
            EXPECT_TRUE(lines[int(i)].startsWith(pictures.filePath(c.problems[i])))
                << lines[int(i)].toStdString();
        }
        // The label is hidden exactly when no problem is expected.
        EXPECT_EQ(problems->isHidden(), c.problems.empty());
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(form->database().entryCount(), static_cast<int>(c.icons.size()))
        << "a cancelled dialog adds nothing";
}

// In the first case the string note is not listed at all; in the third, games/CHESS sorts first
// and is kept, so main/chess is the duplicate.
INSTANTIATE_TEST_SUITE_P(
    Files, ProgramsFromFilesInTheDialog,
    testing::Values(
        ProgramsCase{
            "SingleFilesAndAGroup",
            TargetModel::Ti89,
            {"Tetris"},
            {{"hello.89p", CALC_TI89, {variable("main", "hello", kBasicProgram, 20)}},
             {"area.89f", CALC_TI89, {variable("main", "area", kFunction, 8)}},
             {"games.89g",
              CALC_TI89,
              {variable("main", "tetris", kAssembly, 300),
               variable("games", "snake", kAssembly, 100), variable("main", "note", kString, 5)}}},
            {{"snake", "games", "Assembly program", "no icon", true},
             {"area", "main", "Function", "no icon", true},
             {"hello", "main", "TI-BASIC program", "no icon", true},
             {"tetris", "main", "Assembly program", "has an icon", false}},
            {}},
        ProgramsCase{"DamagedGroupAndTheOtherFamily",
                     TargetModel::Ti89,
                     {},
                     {{"bad.89g",
                       CALC_TI89,
                       {variable("main", "lost", kBasicProgram, 400),
                        variable("main", "gone", kAssembly, 400)},
                       true},
                      {"other.9xp", CALC_TI92P, {variable("main", "other", kBasicProgram, 10)}},
                      {"good.89p", CALC_TI89, {variable("main", "good", kBasicProgram, 10)}}},
                     {{"good", "main", "TI-BASIC program", "no icon", true}},
                     {"bad.89g is damaged", "other.9xp is for the TI-92 Plus"}},
        ProgramsCase{
            "NamesNoIconCanHaveAndNamesTwice",
            TargetModel::Ti92PlusV200,
            {"Paint"},
            {{"names.9xg",
              CALC_TI92P,
              {variable("main", "9lives", kBasicProgram, 10),
               variable("main", "a b", kBasicProgram, 10), variable("main", "x-y", kFunction, 10),
               variable("main", "chess", kAssembly, 10), variable("games", "CHESS", kAssembly, 10),
               variable("main", "PAINT", kAssembly, 10)}},
             {"other.89p", CALC_TI89, {variable("main", "ti89", kBasicProgram, 10)}}},
            {{"CHESS", "games", "Assembly program", "no icon", true},
             {"9lives", "main", "TI-BASIC program", "not a name an icon can have", false},
             {"a b", "main", "TI-BASIC program", "not a name an icon can have", false},
             {"chess", "main", "Assembly program", "same name as a program above", false},
             {"PAINT", "main", "Assembly program", "has an icon", false},
             {"x-y", "main", "Function", "not a name an icon can have", false}},
            {"other.89p is for the TI-89"}}),
    [](const auto& row) { return std::string(row.param.label); });

// Four programs in one group: tetris already has an icon and hello is unchecked, so two are added
// after the opened entry in listing order, my_game then area.
TEST_F(ProgramIconsWizard, AddsTheCheckedProgramsAsOneChangeWithStarterPictures) {
    start();
    openDatabase(TargetModel::Ti89, {"Tetris"});
    dialogs.fileLists.push_back({write(
        {"all.89g",
         CALC_TI89,
         {variable("main", "tetris", kAssembly, 30), variable("main", "hello", kBasicProgram, 20),
          variable("main", "area", kFunction, 8), variable("games", "my_game", kAssembly, 40)}})});
    openDialog([&](ProgramsDialog& dialog) {
        EXPECT_FALSE(dialog.findChild<QPushButton*>("ok")->isEnabled()) << "nothing listed yet";
        listFiles(dialog);
        // The user leaves hello out.
        QTreeWidget* tree = dialog.findChild<QTreeWidget*>("programs");
        // Row 2 in the order games/my_game, main/area, main/hello, main/tetris.
        tree->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
        EXPECT_EQ(tree->topLevelItem(2)->text(0), "hello");
        return accept(dialog);
    });
    const IconDatabase& db = form->database();
    // The opened icon plus the two added.
    ASSERT_EQ(db.entryCount(), 3);
    struct Added {
        std::string name, comment;
    };
    const Added added[] = {{"my_game", "Assembly program"}, {"area", "Function"}};
    for (int i = 0; i < 2; ++i) {
        // Entries are numbered from 1 here: the opened icon is 1, the added ones 2 and 3.
        const IconEntry& e = db.entry(2 + i);
        EXPECT_EQ(e.name, added[i].name);
        EXPECT_EQ(e.comment, added[i].comment);
        // The record size follows from the comment's length.
        EXPECT_EQ(e.recordSize, recordSizeFor(added[i].comment));
        EXPECT_EQ(pictureOf(2 + i), StarterIcon::forName(added[i].name)) << e.name;
    }
    // Text2_2 shows the number of entries.
    EXPECT_EQ(text("Text2_2"), "3");
    EXPECT_TRUE(form->hasUnsavedChanges());

    // Both additions undo as one step, and undoing back to the opened state also clears the
    // unsaved flag.
    form->undoStack().undo();
    EXPECT_EQ(db.entryCount(), 1);
    EXPECT_EQ(text("Text2_2"), "1");
    EXPECT_FALSE(form->hasUnsavedChanges());
    form->undoStack().redo();
    EXPECT_EQ(db.entryCount(), 3);
    EXPECT_EQ(db.entry(3).name, "area");
}

// The comment is the kind in the window's language, cut to what the family's comments hold:
// French's assembly program is longer than the TI-89's 20 characters.
TEST(ProgramIconComments, AreTheKindInTheLanguageCutToTheFamilysLimit) {
    // Installed only to read the French kind text, and removed before the assertion so a failing
    // ASSERT does not leave French installed for later tests.
    ASSERT_EQ(translations::install(QLocale(QLocale::French)), "fr");
    const std::string assembly = ProgramIcons::kindText(ProgramKind::Assembly).toStdString();
    translations::uninstall();
    ASSERT_GT(assembly.size(), 20u);
    ASSERT_EQ(translations::install(QLocale(QLocale::French)), "fr");
    EXPECT_EQ(ProgramIcons::comment(ProgramKind::Assembly, TargetModel::Ti89),
              assembly.substr(0, 20));
    // The TI-92 Plus family keeps the whole French text.
    EXPECT_EQ(ProgramIcons::comment(ProgramKind::Assembly, TargetModel::Ti92PlusV200), assembly);
    translations::uninstall();
    // With the translation removed, the comment is the untranslated kind.
    EXPECT_EQ(ProgramIcons::comment(ProgramKind::Function, TargetModel::Ti89), "Function");
}

namespace {

// The real disk, but every scratch picture fails to be written.
class PicturesUnwritable : public LocalFileSystem {
public:
    // Both writes fail, so whichever one the starter pictures use, saving them fails.
    Status writeScratchFile(const QString&, std::span<const std::uint8_t>) override {
        return failure("no room left on the device");
    }
    Status writeFile(const QString&, std::span<const std::uint8_t>) override {
        return failure("no room left on the device");
    }
};

} // namespace

// A choice that does not fit, or whose pictures cannot be saved, is refused whole.
TEST(ProgramIconsAdd, RefusesAChoiceThatDoesNotFitWhole) {
    QTemporaryDir folder;
    const QString group = folder.filePath("three.89g");
    ASSERT_EQ(programfiles::write(group.toStdString(), CALC_TI89,
                                  {variable("main", "one", kBasicProgram, 10),
                                   variable("main", "two", kBasicProgram, 10),
                                   variable("main", "three", kBasicProgram, 10)}),
              0);
    // What one added program takes in the payload: the part up to the record size field plus the
    // record size for the program's comment.
    const std::size_t programRecord =
        payload::kRecordSizeFieldEnd +
        recordSizeFor(ProgramIcons::comment(ProgramKind::BasicProgram, TargetModel::Ti89));
    // Payload bytes still free under the calculator file's limit.
    const auto room = [&](IconDatabase& db) {
        return calcfile::kMaxPayloadSize - payloadSize(db.entries());
    };

    struct Case {
        const char* label;
        std::function<void(IconDatabase&)> fill;
        bool unwritable;
        QString message; // the start of what the user is told
    };
    const Case cases[] = {
        {"ThirtyTwoThousandSevenHundredSixtySixEntries",
         [](IconDatabase& db) {
             // Stops one short of the limit: one more entry would fit, three do not, so the
             // refusal must count the whole choice.
             while (db.entryCount() < IconDatabase::kMaxEntries - 1) {
                 (void)db.addEntry("x", "", "");
             }
         },
         false, "With 3 more icons the database would have more than 32767"},
        {"RoomForTwoOfThree",
         [&](IconDatabase& db) {
             // Blank entries until two more program records fit, and a third does not.
             while (room(db) >= 3 * programRecord) {
                 (void)db.addEntry("x", "", "");
             }
             // Room for two records and not three, so adding part of the choice would be possible;
             // the case expects none to be added.
             ASSERT_GE(room(db), 2 * programRecord);
             ASSERT_LT(room(db), 3 * programRecord);
         },
         false, "With 3 more icons the icons would take"},
        {"PicturesCannotBeSaved", [](IconDatabase&) {}, true, "cannot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh database for each case, so the fills do not add up.
        IconDatabase db;
        db.targetModel = TargetModel::Ti89;
        c.fill(db);
        const int before = db.entryCount();
        FakeDialogs dialogs;
        dialogs.fileLists.push_back({group});
        // Lists the group and presses OK at once, adding all three programs.
        dialogs.dialogDrivers.push_back([](QDialog& d) {
            d.findChild<QPushButton*>("listFiles")->click();
            d.findChild<QPushButton*>("ok")->click();
            return d.result();
        });
        LocalFileSystem disk;
        PicturesUnwritable full;
        // The canvas writes through this same file system, so in the unwritable case the starter
        // pictures fail.
        FileSystem& files = c.unwritable ? static_cast<FileSystem&>(full) : disk;
        QImageIconCanvas canvas(&files);
        // An empty result and an unchanged count both show that nothing entered the database.
        EXPECT_TRUE(
            ProgramIcons::choose(db, dialogs, files, folder.path(), canvas, nullptr).empty());
        EXPECT_EQ(db.entryCount(), before);
        // Exactly one message, the refusal, is shown.
        ASSERT_EQ(dialogs.shown.size(), 1u);
        if (!c.unwritable) {
            EXPECT_TRUE(dialogs.shown[0].text.startsWith(c.message))
                << dialogs.shown[0].text.toStdString();
        } else {
            EXPECT_TRUE(dialogs.shown[0].text.endsWith("No icon was added."))
                << dialogs.shown[0].text.toStdString();
        }
        // Scratch pictures named temp*.bmp must be removed even when the choice is refused.
        EXPECT_TRUE(QDir(folder.path()).entryList({"temp*.bmp"}, QDir::Files).isEmpty())
            << "no picture left behind";
    }
}

// Names a calculator's listing gives but no icon can have: files made with libtifiles cannot
// carry a name over 8 bytes, so the rule is checked on its own.
TEST(ProgramIconNames, AreOneToEightNameCharactersWithoutADigitFirst) {
    // Nine bytes is too long and empty too short; a leading digit, dot, tab, space and the byte
    // 0x7F are refused, while underscores, a later digit and a byte above 127 are taken.
    const std::pair<std::string, bool> cases[] = {
        {"a", true},          {"abcdefgh", true}, {"my_game2", true}, {"\xE4pfel", true},
        {"abcdefghi", false}, {"", false},        {"2d", false},      {"a.b", false},
        {"tab\tx", false},    {"sp ace", false},  {"a\x7F", false},
    };
    for (const auto& [name, holds] : cases) {
        // nameRefusal gives a reason when the name is refused and nothing when it is allowed.
        EXPECT_EQ(!ProgramsDialog::nameRefusal(name).has_value(), holds) << name;
    }
}
