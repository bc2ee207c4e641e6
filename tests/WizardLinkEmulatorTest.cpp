// The calculator round trip inside the wizard, against PedroM in TiEmu: "Send to calculator…"
// from the summary with changes not written yet, "Receive from calculator…" opening and
// merging, a model mismatch refused and a cancelled listing. The real Send and Receive dialogs
// are clicked through behind the UserDialogs seam. One boot per model.
#include "CableChooser.h"
#include "EmulatedCalculator.h"
#include "FakeDialogs.h"
#include "IconDatabase.h"
#include "Payload.h"
#include "QtStrings.h"
#include "ReceiveDialog.h"
#include "SendDialog.h"
#include "TestFiles.h"
#include "UserSettings.h"
#include "WizardWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The real dialogs, with the choices the settings remember and the variable the test names.
class LinkedDialogs : public FakeDialogs {
public:
    QString choose = QStringLiteral("ksicons"); // the variable to receive
    QStringList listed;                         // folder\name as the Receive dialog showed them
    QString sendVerdict;

    QString receiveFromCalculator(const QString& folder) override {
        receivedInto << folder;
        ReceiveDialog dialog(folder);
        QSignalSpy listing(&dialog, &ReceiveDialog::listed);
        dialog.findChild<QPushButton*>("list")->click();
        if (!listing.wait(60000) || !listing.at(0).at(0).toBool()) {
            ADD_FAILURE() << "not listed: "
                          << dialog.findChild<QLabel*>("status")->text().toStdString();
            return {};
        }
        auto* variables = dialog.findChild<QTreeWidget*>("variables");
        listed.clear();
        for (int i = 0; i < variables->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = variables->topLevelItem(i);
            listed << item->text(0) + "\\" + item->text(1);
            if (item->text(1) == choose) {
                variables->setCurrentItem(variables->topLevelItem(i));
            }
        }
        QSignalSpy receiving(&dialog, &ReceiveDialog::received);
        dialog.findChild<QPushButton*>("receive")->click();
        if (!receiving.wait(60000) || !receiving.at(0).at(0).toBool()) {
            ADD_FAILURE() << "not received: "
                          << dialog.findChild<QLabel*>("status")->text().toStdString();
            return {};
        }
        return dialog.receivedPath();
    }

    void sendToCalculator(const QString& filePath) override {
        sent << filePath;
        SendDialog dialog(filePath);
        QSignalSpy done(&dialog, &SendDialog::finished);
        dialog.findChild<QPushButton*>("send")->click();
        sendVerdict = done.wait(60000) ? done.at(0).at(1).toString() : QStringLiteral("no verdict");
    }
};

struct ModelCase {
    CalculatorModel model;
    TargetModel family;
    const char* extension;
    CalculatorModel otherFamily;
};

void remember(CalculatorModel model) {
    const std::unique_ptr<QSettings> settings = usersettings::open();
    ASSERT_TRUE(settings);
    settings->setValue(CableChooser::kCableSetting, QStringLiteral("tiemu"));
    settings->setValue(CableChooser::kModelSetting, toQString(calculatorModelName(model)));
}

class WizardRoundTrip : public testing::TestWithParam<ModelCase> {
protected:
    QTemporaryDir files;
    LinkedDialogs dialogs;

    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        if (const std::unique_ptr<QSettings> settings = usersettings::open()) {
            settings->remove(QStringLiteral("link"));
        }
    }
    void TearDown() override { QDir::setCurrent(QDir::tempPath()); }

    // A wizard working in a folder of its own, with the real converter.
    std::unique_ptr<WizardWindow> window(QTemporaryDir& folder) {
        EXPECT_TRUE(QFile::copy(QStringLiteral(KSICONS_CONVERTER), folder.filePath("ttbin2oth")));
        return std::make_unique<WizardWindow>(folder.path(), &dialogs);
    }

    QString database(const QString& name, int count) {
        IconDatabase db;
        std::vector<IconBitmap> bitmaps;
        for (int i = 0; i < count; ++i) {
            (void)db.addEntry(name.toStdString() + std::to_string(i), "", "");
            bitmaps.push_back(IconBitmap{static_cast<std::uint8_t>(i + 1)});
        }
        const QString path = files.filePath(name + GetParam().extension);
        EXPECT_TRUE(testfiles::calcFile(path, GetParam().family, writePayload(db, bitmaps)));
        return path;
    }

    static void trigger(WizardWindow& form, const char* page, const char* action) {
        QAction* a = form.findChild<QWidget*>(page)->findChild<QAction*>(action);
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }
    static QString count(WizardWindow& form) {
        return form.findChild<QLineEdit*>("Text2_2")->text();
    }
};

} // namespace

TEST_P(WizardRoundTrip, SendsFromTheSummaryAndReceivesIntoTheWizard) {
    const ModelCase& c = GetParam();
    const auto emulator = EmulatedCalculator::start(c.model);
    ASSERT_TRUE(emulator.ok()) << emulator.error();

    QTemporaryDir first;
    std::unique_ptr<WizardWindow> form = window(first);
    ASSERT_TRUE(form->openDatabaseFile(database("icons", 1)));
    ASSERT_TRUE(form->openDatabaseFile(database("more", 2))); // merged: not written yet
    ASSERT_TRUE(form->hasUnsavedChanges());

    // A calculator of the other family is refused before anything goes out.
    remember(c.otherFamily);
    trigger(*form, "Frame1_2", "sendAction");
    // Unwritten changes go out in a file of the scratch folder, named as Create! names it.
    ASSERT_EQ(dialogs.sent.size(), 1);
    EXPECT_EQ(QFileInfo(dialogs.sent[0]).fileName(), QStringLiteral("icons") + c.extension);
    EXPECT_FALSE(
        QFileInfo::exists(QDir(first.path()).filePath(QStringLiteral("icons") + c.extension)))
        << "the working folder gets no file";
    EXPECT_TRUE(dialogs.sendVerdict.startsWith("Not sent: the file is for"))
        << dialogs.sendVerdict.toStdString();
    EXPECT_TRUE(form->hasUnsavedChanges()) << "sending writes nothing of the user's";

    remember(c.model);
    trigger(*form, "Frame1_2", "sendAction");
    EXPECT_EQ(dialogs.sendVerdict,
              QStringLiteral("The calculator has received icons%1.").arg(c.extension));
    form.reset();

    // A fresh wizard opens it from the start page, then merges it again from the summary.
    QTemporaryDir second;
    form = window(second);
    trigger(*form, "Frame1_0", "receiveAction");
    ASSERT_FALSE(dialogs.listed.isEmpty());
    EXPECT_EQ(dialogs.listed.first(), "main\\ksicons") << "our database first";
    EXPECT_EQ(count(*form), "3");
    EXPECT_FALSE(form->hasUnsavedChanges());
    trigger(*form, "Frame1_2", "receiveAction");
    EXPECT_EQ(count(*form), "6");
    EXPECT_TRUE(form->hasUnsavedChanges());
    EXPECT_EQ(dialogs.receivedInto, (QStringList{second.path(), second.path()}));
    EXPECT_TRUE(QFileInfo::exists(second.filePath(QStringLiteral("ksicons") + c.extension)));
    EXPECT_TRUE(QFileInfo::exists(second.filePath(QStringLiteral("ksicons-2") + c.extension)))
        << "a free name: the first file stays";

    // Cancel while the dialog waits for the calculator: it stops and says so, and stays open.
    ReceiveDialog dialog(second.path());
    QSignalSpy listing(&dialog, &ReceiveDialog::listed);
    dialog.findChild<QPushButton*>("list")->click();
    dialog.reject();
    ASSERT_TRUE(listing.wait(60000));
    EXPECT_FALSE(listing.at(0).at(0).toBool());
    EXPECT_TRUE(listing.at(0).at(1).toString().contains("cancelled"))
        << listing.at(0).at(1).toString().toStdString();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.receivedPath().isEmpty());
    form.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Models, WizardRoundTrip,
    testing::Values(
        ModelCase{CalculatorModel::Ti89, TargetModel::Ti89, ".89y", CalculatorModel::V200},
        ModelCase{CalculatorModel::Ti92Plus, TargetModel::Ti92PlusV200, ".9xy",
                  CalculatorModel::Ti89},
        ModelCase{CalculatorModel::V200, TargetModel::Ti92PlusV200, ".9xy", CalculatorModel::Ti89}),
    [](const auto& row) { return std::string(calculatorModelName(row.param.model)); });
