// The real boxes as the desktop shows them: a title the window manager has room for, in every
// language, and a word in the window when no file manager opens a folder.
#include "HelpWindow.h"
#include "Messages.h"
#include "QtUserDialogs.h"
#include "Translations.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Returns the first visible message box among the top-level windows, or null when none is up, so a
// hidden box left from an earlier case is never found.
QMessageBox* shownBox() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

// Runs show, which opens one modal box, and gives what check reads of it once it is up.
void whileShown(const std::function<void()>& show, const std::function<void(QMessageBox&)>& check) {
    bool found = false;
    // look reschedules itself every millisecond until the box appears; the timers fire inside the
    // box's own modal loop while show is still blocked.
    std::function<void()> look = [&] {
        if (QMessageBox* box = shownBox()) {
            found = true;
            check(*box);
            // Ending the box here lets the modal call in show return; without it the test would
            // wait forever.
            box->done(0);
            return;
        }
        QTimer::singleShot(1, look);
    };
    QTimer::singleShot(0, look);
    show();
    // found stays false when show returned without ever putting up a box.
    EXPECT_TRUE(found);
}

} // namespace

TEST(DesktopBoxes, EveryBoxAndTheHelpAreWideEnoughForTheirTitleInEveryLanguage) {
    // "C" gives the untranslated strings; the other two check translated titles, which can be
    // longer than the untranslated ones.
    for (const char* locale : {"C", "fr_FR", "de_DE"}) {
        translations::install(QLocale(QString::fromLatin1(locale)));
        QtUserDialogs dialogs(nullptr);
        whileShown(
            [&] { dialogs.message(QStringLiteral("OK"), UserDialogs::Icon::None); },
            [&](QMessageBox& box) {
                EXPECT_EQ(box.windowTitle(), Messages::productName()) << locale;
                EXPECT_GT(box.width(), box.fontMetrics().horizontalAdvance(box.windowTitle()))
                    << locale;
            });
        // A translated product name must differ from the untranslated one, which shows the
        // translation for this locale really took effect.
        if (std::string(locale) != "C") {
            EXPECT_NE(Messages::productName(), QStringLiteral("Kestrane Icon Wizard")) << locale;
        }
        HelpWindow* help = HelpWindow::showTopic(QStringLiteral("start"), nullptr);
        EXPECT_GT(help->width(), help->fontMetrics().horizontalAdvance(help->windowTitle()))
            << locale;
        // Each pass deletes the help window it opened before the next language is installed.
        delete help;
    }
    // Uninstalling leaves later tests with untranslated text.
    translations::uninstall();
}

TEST(DesktopBoxes, AFolderNoFileManagerOpensIsNamedInTheWindow) {
    QTemporaryDir bin;
    const QString failing = bin.filePath(QStringLiteral("no-file-manager"));
    QFile script(failing);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexit 3\n"); // xdg-open's "no tool to open it"
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    struct Case {
        const char* label;
        QStringList opener;
        bool saysSo;
    };
    // Only a failing script and a missing program should bring a box; true exits with 0.
    const std::vector<Case> cases = {
        {"the opener fails", {failing}, true},
        {"no such opener", {bin.filePath(QStringLiteral("absent"))}, true},
        {"the opener opens it", {QStringLiteral("true")}, false},
    };
    // The space and the markup-like tags must come out literally, which is why the text format is
    // checked as plain.
    const QString folder = QStringLiteral("/tmp/a folder <b>of</b> ours");
    for (const Case& c : cases) {
        QWidget window;
        QtUserDialogs dialogs(&window);
        dialogs.setFolderOpener(c.opener);
        dialogs.showFolder(folder);
        if (c.saysSo) {
            // The box comes later than showFolder's return, so the event loop is run for up to 20
            // seconds until it shows.
            ASSERT_TRUE(QTest::qWaitFor([] { return shownBox() != nullptr; }, 20000)) << c.label;
            QMessageBox* box = shownBox();
            EXPECT_EQ(box->text(), Messages::folderNotOpened(folder)) << c.label;
            EXPECT_EQ(box->textFormat(), Qt::PlainText) << c.label;
            EXPECT_TRUE(box->textInteractionFlags() & Qt::TextSelectableByMouse) << c.label;
            // Closing the box keeps shownBox from finding it again in the next case.
            box->close();
        } else {
            // The opener has ended when its process is gone; no box follows then.
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return window.findChildren<QProcess*>().isEmpty(); }, 20000));
            EXPECT_EQ(shownBox(), nullptr) << c.label;
        }
    }
}
