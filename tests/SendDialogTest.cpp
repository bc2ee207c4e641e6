// "Send to calculator…": the cable it remembers, what it says when nothing answers, and a real
// transfer to PedroM with the window alive meanwhile.
#include "SendDialog.h"
#include "EmulatedCalculator.h"
#include "TestFiles.h"
#include "UserSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder for the database files it builds, and starts with no
// cable remembered from an earlier test.
class SendDialogTest : public testing::Test {
protected:
    QTemporaryDir dir;

    void SetUp() override {
        // Test mode points QStandardPaths at test-only locations, so paths looked up through it
        // during the run are not the user's own.
        QStandardPaths::setTestModeEnabled(true);
        // Removing "link" is what lets the first test expect the default cable "usb"; when open
        // gives no settings there is nothing to forget.
        if (const std::unique_ptr<QSettings> settings = usersettings::open()) {
            settings->remove(QStringLiteral("link"));
        }
    }

    // Builds a real database by running the converter on a raw payload written as temp.bdd; by
    // default that payload is "kvrm" and two zero bytes. The flag picks the family, and the
    // returned name follows it: ksicons.89y for -89, ksicons.9xy for -92.
    QString databaseFile(bool ti89 = true, const QByteArray& payload = QByteArray("kvrm\0\0", 6)) {
        testfiles::write(dir.filePath("temp.bdd"), payload);
        QProcess converter;
        // Run in the temporary folder, so that the file it writes lands where the returned path
        // points.
        converter.setWorkingDirectory(dir.path());
        converter.start(QStringLiteral(KSICONS_CONVERTER),
                        {ti89 ? "-89" : "-92", "icon", dir.filePath("temp.bdd"), "ksicons"});
        converter.waitForFinished();
        return dir.filePath(ti89 ? "ksicons.89y" : "ksicons.9xy");
    }

    // Chooses by item data, not by the shown text; if no item carries that data the index becomes
    // -1, the current data is empty and the assertion fails.
    static void pick(SendDialog& dialog, const QString& cable) {
        auto* combo = dialog.findChild<QComboBox*>("cable");
        combo->setCurrentIndex(combo->findData(cable));
        ASSERT_EQ(combo->currentData().toString(), cable);
    }

    // Clicks Send and waits for the dialog's verdict; the event loop runs meanwhile.
    static std::pair<bool, QString> send(SendDialog& dialog) {
        // The spy is made before the click, so a verdict given quickly is still caught.
        QSignalSpy done(&dialog, &SendDialog::finished);
        dialog.findChild<QPushButton*>("send")->click();
        // While a transfer is under way, Send and the cable box must stay disabled.
        EXPECT_FALSE(dialog.findChild<QPushButton*>("send")->isEnabled());
        EXPECT_FALSE(dialog.findChild<QComboBox*>("cable")->isEnabled());
        // Waits up to 60 s with the event loop running; on timeout the caller gets a failure with
        // "no verdict" and its expectations fail instead of hanging.
        if (!done.wait(60000)) {
            return {false, "no verdict"};
        }
        // finished carries success as its first argument and the message as its second.
        return {done.at(0).at(0).toBool(), done.at(0).at(1).toString()};
    }
};

} // namespace

// With no emulator running, "tiemu" finds nobody. A second dialog, made after the first is
// destroyed, shows that the choice was kept.
TEST_F(SendDialogTest, SaysWhyWhenNoCalculatorAnswersAndRemembersTheCable) {
    const QString file = databaseFile();
    {
        SendDialog dialog(file);
        EXPECT_EQ(dialog.findChild<QComboBox*>("cable")->currentData().toString(), "usb");
        pick(dialog, "tiemu");
        const auto [sent, message] = send(dialog);
        EXPECT_FALSE(sent);
        // One plain sentence; the library's words only under Details.
        EXPECT_EQ(message.toStdString(),
                  "Not sent: the cable is missing or busy (plugged in? used by another "
                  "program?).");
        EXPECT_EQ(dialog.findChild<QLabel*>("status")->text(), message);
        const auto* details = dialog.findChild<QLabel*>("details");
        // The library's own words start with "no emulator" and sit in the details label, hidden
        // until the toggle is clicked.
        EXPECT_TRUE(details->text().startsWith("no emulator")) << details->text().toStdString();
        EXPECT_TRUE(details->isHidden()) << "folded until asked for";
        dialog.findChild<QToolButton*>("detailsToggle")->click();
        EXPECT_FALSE(details->isHidden());
        EXPECT_TRUE(dialog.findChild<QPushButton*>("send")->isEnabled());
        EXPECT_TRUE(dialog.findChild<QComboBox*>("cable")->isEnabled());
        EXPECT_EQ(dialog.findChild<QPushButton*>("cancel")->text(), "Close");
    }
    // A fresh dialog for the same file reads back the cable the first one stored.
    SendDialog again(file);
    EXPECT_EQ(again.findChild<QComboBox*>("cable")->currentData().toString(), "tiemu");
}

TEST_F(SendDialogTest, SendsToTheEmulatedCalculator) {
    // Starts an emulated TI-89 and stops the test at once, saying why, if it could not start.
    const auto emulator = EmulatedCalculator::start(CalculatorModel::Ti89);
    ASSERT_TRUE(emulator.ok()) << emulator.error();
    SendDialog dialog(databaseFile());
    pick(dialog, "tiemu");
    const auto [sent, message] = send(dialog);
    EXPECT_TRUE(sent) << message.toStdString();
    EXPECT_EQ(message, "The calculator has received ksicons.89y.");
    const auto* progress = dialog.findChild<QProgressBar*>("progress");
    // A finished transfer leaves the bar at its maximum.
    EXPECT_EQ(progress->value(), progress->maximum());
}

// Refused before the cable is opened: no emulator runs, and the message is not about the cable.
TEST_F(SendDialogTest, AFileForTheOtherFamilyIsRefusedBeforeTheCableOpens) {
    struct Case {
        bool ti89File;
        const char* calculator;
        const char* message;
    };
    // Each case pairs a file of one family with a calculator of the other, so both directions of
    // the mismatch are refused.
    const Case cases[] = {
        {false, "TI-89 or TI-89 Titanium",
         "Not sent: the file is for the TI-92 Plus and Voyage 200, and the calculator is a "
         "TI-89: create the database for it first."},
        {true, "Voyage 200",
         "Not sent: the file is for the TI-89, and the calculator is a Voyage 200: create the "
         "database for it first."},
    };
    for (const Case& c : cases) {
        SendDialog dialog(databaseFile(c.ti89File));
        pick(dialog, "tiemu");
        auto* model = dialog.findChild<QComboBox*>("model");
        ASSERT_NE(model, nullptr);
        // The model box starts on the file's own family: index 0 for a TI-89 file, 1 for a TI-92
        // Plus one.
        EXPECT_EQ(model->currentIndex(), c.ti89File ? 0 : 1) << "the file's own, by default";
        model->setCurrentIndex(model->findText(c.calculator));
        const auto [sent, message] = send(dialog);
        EXPECT_FALSE(sent);
        EXPECT_EQ(message, c.message);
        // Forgets the cable this case chose before the next one, as SetUp does between tests.
        if (const std::unique_ptr<QSettings> settings = usersettings::open()) {
            settings->remove(QStringLiteral("link"));
        }
    }
}

// Cancel while the bytes are going out: the transfer stops at once, the dialog stays to say so
// and offers to try again, and a second Cancel closes it.
TEST_F(SendDialogTest, CancelStopsATransferUnderWayAndTheDialogStaysToSaySo) {
    const auto emulator = EmulatedCalculator::start(CalculatorModel::Ti89);
    ASSERT_TRUE(emulator.ok()) << emulator.error();
    // Six header bytes plus 60000 filler bytes make the transfer long enough to be caught while
    // under way.
    QByteArray payload("kvrm\0\0", 6);
    payload.append(60000, '\x55');
    SendDialog dialog(databaseFile(true, payload));
    pick(dialog, "tiemu");
    dialog.show();
    QSignalSpy done(&dialog, &SendDialog::finished);
    const auto* progress = dialog.findChild<QProgressBar*>("progress");
    dialog.findChild<QPushButton*>("send")->click();
    // Waits until the bar has its 1000-step range and has moved, that is, bytes are going out.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return progress->maximum() == 1000 && progress->value() > 0; }, 60000))
        << "no byte went out";
    // If the whole file had already gone out, cancelling would prove nothing, so the test stops
    // here.
    ASSERT_LT(progress->value(), progress->maximum()) << "sent before it could be cancelled";

    dialog.reject(); // as Escape and the Cancel button do
    // Checked right after reject, while the transfer is still stopping.
    EXPECT_EQ(dialog.findChild<QLabel*>("status")->text(), "Cancelling…");
    ASSERT_TRUE(done.wait(30000)) << "the transfer did not stop";
    EXPECT_FALSE(done.at(0).at(0).toBool());
    const QString message = done.at(0).at(1).toString();
    EXPECT_TRUE(message.startsWith("Not sent: ") && message.contains("cancelled"))
        << message.toStdString();
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays";
    EXPECT_EQ(dialog.findChild<QPushButton*>("send")->text(), "Try again");
    EXPECT_EQ(dialog.findChild<QPushButton*>("cancel")->text(), "Close");

    // Nothing is under way now, so this Cancel closes the dialog.
    dialog.findChild<QPushButton*>("cancel")->click();
    EXPECT_FALSE(dialog.isVisible());
}
