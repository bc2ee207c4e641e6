// Texts that come from outside the program (a file, a calculator, a setting, a command line) show
// exactly as they are: read as rich text, an <img> in them would make Qt open the file it names,
// a FIFO or /dev/zero included, on the window's thread.
#include "EntryModel.h"
#include "FakeDialogs.h"
#include "IconDatabase.h"
#include "QtUserDialogs.h"
#include "ShownText.h"
#include "StartPage.h"
#include "UserSettings.h"
#include "WorkingFolderLine.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTextDocument>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Texts a hostile file or folder name could hold; each must show as written.
const QStringList& hostileTexts() {
    static const QStringList texts = {
        QStringLiteral("<b>"),
        QStringLiteral("<img src=/nonexistent/fifo>"),
        QStringLiteral("<a href='x'>y</a> & &amp;"),
        QStringLiteral("<!DOCTYPE html><p>first</p>\nsecond  line"),
        QStringLiteral("<qt><img src=\"/dev/zero\"></qt>"),
    };
    return texts;
}

struct ShownBox {
    Qt::TextFormat format = Qt::AutoText;
    QString text;
};

// Runs show, which opens one message box, and closes the box once it is up.
ShownBox boxShownBy(const std::function<void()>& show) {
    ShownBox shown;
    bool found = false;
    std::function<void()> closeBox = [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box != nullptr && box->isVisible()) {
                found = true;
                shown.format = box->textFormat();
                if (const auto* label =
                        box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                    shown.text = label->text();
                    shown.format = label->textFormat();
                }
                box->done(0);
                return;
            }
        }
        QTimer::singleShot(1, closeBox); // not up yet
    };
    QTimer::singleShot(0, closeBox);
    show();
    EXPECT_TRUE(found);
    return shown;
}

} // namespace

// Every box the window shows takes its text as plain text, whatever it holds.
TEST(OutsideText, EveryBoxShowsItAsWritten) {
    QtUserDialogs dialogs(nullptr);
    using Icon = UserDialogs::Icon;
    const std::vector<std::pair<const char*, std::function<void(const QString&)>>> boxes = {
        {"message", [&](const QString& t) { dialogs.message(t, Icon::Critical); }},
        {"messageOffering",
         [&](const QString& t) { (void)dialogs.messageOffering(t, Icon::Information, "Other"); }},
        {"messageChoosing",
         [&](const QString& t) {
             (void)dialogs.messageChoosing(t, Icon::Information, {"One", "Two"});
         }},
        {"askYesNo", [&](const QString& t) { (void)dialogs.askYesNo(t, Icon::Question); }},
        {"askClosingDatabase", [&](const QString& t) { (void)dialogs.askClosingDatabase(t); }},
        {"askReplacingDatabase",
         [&](const QString& t) {
             (void)dialogs.askClosingDatabase(t, UserDialogs::Leaving::Replacing);
         }},
        {"askRecovery", [&](const QString& t) { (void)dialogs.askRecovery(t); }},
    };
    for (const auto& [label, show] : boxes) {
        for (const QString& text : hostileTexts()) {
            const ShownBox shown = boxShownBy([&] { show(text); });
            EXPECT_EQ(shown.format, Qt::PlainText) << label << " " << text.toStdString();
            EXPECT_EQ(shown.text, text) << label;
        }
    }
}

// The tooltips of icons, of the working folder and of the recent databases show what the file,
// the command line or the settings hold, as written.
TEST(OutsideText, EveryToolTipShowsItAsWritten) {
    FakeDialogs fakeDialogs;
    for (const QString& text : hostileTexts()) {
        IconDatabase db;
        IconEntry entry;
        entry.name = "<b>";
        entry.comment = text.toLatin1().toStdString();
        entry.recordSize = recordSizeFor(entry.comment);
        ASSERT_TRUE(db.appendEntries({entry}).has_value());
        EntryModel model(db, nullptr);
        EXPECT_EQ(shownOfToolTip(model.index(0).data(Qt::ToolTipRole).toString()),
                  QStringLiteral("<b>\n") + text)
            << text.toStdString();

        const QString folder = QStringLiteral("/d/") + text;
        WorkingFolderLine line(nullptr, folder, fakeDialogs);
        const auto* path = line.findChild<QLabel*>(QStringLiteral("workingFolderPath"));
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(shownOfToolTip(path->toolTip()), folder) << text.toStdString();

        const QString recent = QStringLiteral("/d/") + text + QStringLiteral(".89y");
        usersettings::rememberDatabase(recent);
        StartPage start(nullptr);
        start.refreshRecent();
        const auto* action = start.findChild<QAction*>(QStringLiteral("recent1"));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(shownOfToolTip(action->toolTip()), recent) << text.toStdString();
        usersettings::forgetDatabase(recent);
    }
}
