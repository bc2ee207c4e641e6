// Icon sheets in the wizard: "Add from sheet…" (the real dialog, names, one undo, the choices
// refused whole) and "Export sheet…" from the File menu and from the explorer's picked icon.
#include "IconSheet.h"
#include "NameWarningLine.h"
#include "SheetGrid.h"
#include "SheetIcons.h"
#include "SheetImportDialog.h"
#include "WizardDriver.h"

#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QSpinBox>

#include <functional>

namespace {

using sheeticons::bitmapsOf;
using sheeticons::icons;

class IconSheetsWizard : public WizardDriver {
public:
    // A database file of these icons, opened in the window, which shows its summary.
    void openIcons(const std::vector<PayloadRecord>& records) {
        const QString path = pictures.filePath("icons.9xy");
        ASSERT_TRUE(sheeticons::writeIconsFile(path, records));
        ASSERT_TRUE(form->openDatabaseFile(path));
        ASSERT_EQ(visiblePage(), 2);
    }

    QString sheetFile(const QString& name, const std::vector<PayloadRecord>& records) {
        const Result<QImage> sheet = IconSheet::draw(records, {});
        EXPECT_TRUE(sheet && sheet->save(pictures.filePath(name)));
        return pictures.filePath(name);
    }

    // "Add from sheet…" from the File menu on the sheet at path; driver works the dialog, or
    // none is expected when it is empty.
    void addFromSheet(const QString& path, std::function<int(SheetImportDialog&)> driver) {
        dialogs.files.push_back(path);
        if (driver) {
            dialogs.dialogDrivers.push_back([driver](QDialog& d) {
                auto* dialog = qobject_cast<SheetImportDialog*>(&d);
                EXPECT_NE(dialog, nullptr);
                return dialog == nullptr ? int(QDialog::Rejected) : driver(*dialog);
            });
        }
        QAction* add = widget<QAction>("addFromSheetAction");
        ASSERT_TRUE(add->isEnabled());
        add->trigger();
        EXPECT_TRUE(dialogs.dialogDrivers.empty()) << "the dialog was not shown";
    }

    // "Export sheet…" through action, with the layout set in its dialog, into path.
    void exportSheet(QAction* exportAction, const QString& path, int scale, int columns) {
        dialogs.savePaths.push_back(path);
        dialogs.dialogDrivers.push_back([=](QDialog& dialog) {
            dialog.findChild<QSpinBox*>("sheetScale")->setValue(scale);
            dialog.findChild<QSpinBox*>("sheetColumns")->setValue(columns);
            EXPECT_FALSE(dialog.findChild<QCheckBox*>("sheetLabels")->isChecked());
            return int(QDialog::Accepted);
        });
        exportAction->trigger();
        EXPECT_TRUE(dialogs.dialogDrivers.empty()) << "the dialog was not shown";
    }
};

TEST_F(IconSheetsWizard, AddsTheCheckedIconsOfASheetNamedAsOneChange) {
    start();
    openIcons(icons(1, 3));
    const std::vector<PayloadRecord> sheet = icons(5);
    addFromSheet(sheetFile("games.png", sheet), [](SheetImportDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("sheetIcons");
        EXPECT_EQ(list->count(), 5);
        // The sheet's file name and the icons' names show as they are.
        for (const char* label : {"heading", "nameWarning"}) {
            EXPECT_EQ(dialog.findChild<QLabel*>(label)->textFormat(), Qt::PlainText) << label;
        }
        QStringList names;
        for (int row = 0; row < list->count(); ++row) {
            names << list->item(row)->text();
        }
        EXPECT_EQ(names, QStringList({"games1", "games2", "games3", "games4", "games5"}));
        list->item(1)->setCheckState(Qt::Unchecked);
        list->item(2)->setText("Tetris");
        list->item(4)->setText(""); // an emptied name takes its default
        // The line under the icons warns as the editor does: the database's ICON1 comes first.
        auto* warning = dialog.findChild<QLabel*>("nameWarning");
        list->setCurrentRow(3);
        EXPECT_EQ(warning->text(), QString());
        list->item(3)->setText("icon1");
        EXPECT_EQ(warning->text(),
                  NameWarningLine::words({NameWarning::Kind::SameName, 1, "ICON1", 0}, 4));
        list->item(1)->setCheckState(Qt::Checked); // one more before it: now the fifth icon
        EXPECT_EQ(warning->text(),
                  NameWarningLine::words({NameWarning::Kind::SameName, 1, "ICON1", 0}, 5));
        list->item(1)->setCheckState(Qt::Unchecked);
        // Names are typed as in the editor: the calculator's characters, eight at most.
        list->editItem(list->item(0));
        auto* editor = dialog.findChild<QLineEdit*>("sheetIconName");
        EXPECT_NE(editor, nullptr);
        if (editor != nullptr) {
            EXPECT_EQ(editor->maxLength(), 8);
            EXPECT_NE(editor->validator(), nullptr);
        }
        dialog.findChild<QPushButton*>("ok")->click();
        return dialog.result();
    });
    const IconDatabase& db = form->database();
    ASSERT_EQ(db.entryCount(), 5);
    const std::vector<std::pair<std::string, std::size_t>> added = {
        {"games1", 0}, {"Tetris", 2}, {"icon1", 3}, {"games5", 4}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(db.entry(2 + i).name, added[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(pictureOf(2 + i), sheet[added[static_cast<std::size_t>(i)].second].bitmap)
            << db.entry(2 + i).name;
    }
    EXPECT_EQ(text("Text2_2"), "5");
    form->undoStack().undo();
    EXPECT_EQ(db.entryCount(), 1);
    EXPECT_FALSE(form->hasUnsavedChanges());
}

// A sheet refused whole: a box says why, and the database is as it was, with nothing to undo.
struct Refusal {
    const char* name;
    int entriesBefore; // dummy entries the database starts with
    std::function<QString(IconSheetsWizard&)> sheet;
    bool dialogShown;
    const char* said; // the start of the box's text, %1 for the sheet's path
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

class IconSheetsRefused : public IconSheetsWizard, public testing::WithParamInterface<Refusal> {};

TEST_P(IconSheetsRefused, LeavesTheDatabaseAsItWas) {
    const Refusal& r = GetParam();
    start();
    std::vector<IconEntry> entries(static_cast<std::size_t>(r.entriesBefore),
                                   IconEntry{"x", "", "none.bmp", recordSizeFor({})});
    form->document().start("big", TargetModel::Ti92PlusV200, std::move(entries));
    form->showPage(WizardWindow::Page::Summary, form->currentPage());
    const QString path = r.sheet(*this);
    addFromSheet(path, r.dialogShown ? [](SheetImportDialog& dialog) {
        dialog.findChild<QPushButton*>("ok")->click();
        return dialog.result();
    }
                                     : std::function<int(SheetImportDialog&)>());
    EXPECT_EQ(form->database().entryCount(), r.entriesBefore);
    EXPECT_EQ(form->undoStack().count(), 0);
    ASSERT_EQ(dialogs.shown.size(), 1U);
    const QString said = QString::fromUtf8(r.said).replace("%1", QDir::toNativeSeparators(path));
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(said)) << dialogs.shown[0].text.toStdString();
}

const Refusal kRefusals[] = {
    {"NotAPicture", 0,
     [](IconSheetsWizard& t) {
         testfiles::write(t.pictures.filePath("sheet.png"), "no picture");
         return t.pictures.filePath("sheet.png");
     },
     false, "%1\nis not a picture that can be read."},
    {"ABlankPicture", 0,
     [](IconSheetsWizard& t) {
         QImage blank(80, 50, QImage::Format_RGB32);
         blank.fill(Qt::white);
         blank.save(t.pictures.filePath("blank.png"));
         return t.pictures.filePath("blank.png");
     },
     false, "No grid of 22 x 22 icons was found on %1."},
    {"PastTheEntriesADatabaseHolds", IconDatabase::kMaxEntries - 3,
     [](IconSheetsWizard& t) { return t.sheetFile("s.png", icons(4)); }, true,
     "With 4 more icons the database would have more than 32767; no icon was added."},
    {"PastOneCalculatorFilesBytes", 900,
     [](IconSheetsWizard& t) { return t.sheetFile("s.png", icons(20)); }, true,
     "With 20 more icons the icons would take "},
};

INSTANTIATE_TEST_SUITE_P(Sheets, IconSheetsRefused, testing::ValuesIn(kRefusals),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(IconSheetsWizard, ExportsEveryIconOrThePickedOnesAsASheetThatReadsBack) {
    start();
    const std::vector<PayloadRecord> forty = icons(40);
    openIcons(forty);
    exportSheet(widget<QAction>("exportSheetAction"), pictures.filePath("all.png"), 2, 10);
    EXPECT_EQ(dialogs.suggestedPaths.value(0), QDir(programDir.path()).filePath("icons.png"));
    Result<SheetGrid::Found> found = SheetGrid::read(pictures.filePath("all.png").toStdString());
    ASSERT_TRUE(found) << found.error();
    EXPECT_EQ(found->icons, bitmapsOf(forty));
    EXPECT_EQ(found->scale, 2);
    EXPECT_EQ(found->columns, 10);

    click("Command3_3");
    // Three icons picked in the grid, exported from the grid's context menu.
    auto* grid = form->findChild<QListView*>(QStringLiteral("iconGrid"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
    grid->selectionModel()->clearSelection();
    for (int row : {2, 5, 39}) {
        grid->selectionModel()->select(grid->model()->index(row, 0), QItemSelectionModel::Select);
    }
    QAction* picked = nullptr;
    for (QAction* shownAction : grid->actions()) {
        picked = shownAction->objectName() == "exportPickedSheetAction" ? shownAction : picked;
    }
    ASSERT_NE(picked, nullptr);
    exportSheet(picked, pictures.filePath("picked.png"), 1, 16);
    found = SheetGrid::read(pictures.filePath("picked.png").toStdString());
    ASSERT_TRUE(found) << found.error();
    EXPECT_EQ(found->icons,
              (std::vector<IconBitmap>{forty[2].bitmap, forty[5].bitmap, forty[39].bitmap}));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(SheetImportNames, AreTheSheetsNameCutToLeaveRoomForTheNumber) {
    const struct {
        std::string base;
        int number;
        std::string name;
    } cases[] = {{"games", 1, "games1"},
                 {"abcdefgh", 12, "abcdef12"},
                 {"ab", 32767, "ab32767"},
                 {"", 3, "3"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SheetImportDialog::defaultName(c.base, c.number), c.name) << c.base;
    }
}

} // namespace
