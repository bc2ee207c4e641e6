// The cable, port and calculator the Send and Receive dialogs share, and what the Receive
// dialog offers and where it writes, without a calculator.
#include "CableChooser.h"
#include "CableKind.h"
#include "ReceiveDialog.h"
#include "TestFiles.h"
#include "Translations.h"
#include "UserSettings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <map>

#include <gtest/gtest.h>

namespace {

class CableChooserTest : public testing::Test {
protected:
    // Each test starts with nothing remembered under the "link" settings group, so a chooser falls
    // back to its own defaults, as the remembering test expects.
    void SetUp() override {
        if (const std::unique_ptr<QSettings> settings = usersettings::open()) {
            settings->remove(QStringLiteral("link"));
        }
    }
};

} // namespace

TEST_F(CableChooserTest, ThePortIsOfferedForSerialCablesOnly) {
    QWidget dialog;
    auto* form = new QFormLayout(&dialog);
    // Made with false, the chooser offers no calculator, as the check for a "model" box shows.
    CableChooser chooser(&dialog, form, false);
    auto* cable = dialog.findChild<QComboBox*>("cable");
    auto* port = dialog.findChild<QComboBox*>("port");
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(dialog.findChild<QComboBox*>("model"), nullptr);
    EXPECT_EQ(port->count(), 4);
    EXPECT_FALSE(port->accessibleName().isEmpty());
    struct Case {
        const char* cable;
        bool takesPort;
    };
    for (const Case& c : {Case{"usb", false}, Case{"silverlink", false}, Case{"directlink", false},
                          Case{"graylink", true}, Case{"blacklink", true}, Case{"tiemu", false}}) {
        cable->setCurrentIndex(cable->findData(QString::fromLatin1(c.cable)));
        port->setCurrentIndex(2);
        EXPECT_EQ(port->isEnabled(), c.takesPort) << c.cable;
        // Port index 2 is the third port, so a serial cable reports 3; the others report 0
        // whatever the box shows.
        EXPECT_EQ(chooser.port(), c.takesPort ? 3 : 0) << c.cable << ": 0 finds it as today";
    }
    cable->setCurrentIndex(cable->findData(QStringLiteral("blacklink")));
    // Disabling the whole chooser disables the port even for a serial cable, and enabling it gives
    // the port back.
    chooser.setEnabled(false);
    EXPECT_FALSE(port->isEnabled()) << "fixed while a transfer runs";
    chooser.setEnabled(true);
    EXPECT_TRUE(port->isEnabled());
}

TEST_F(CableChooserTest, RemembersTheCableThePortAndTheCalculator) {
    {
        QWidget dialog;
        // This chooser remembers a gray cable, port index 1 and the V200, then goes with its
        // block; the next one reads them back as port 2 and V200 despite its Ti89 fallback.
        CableChooser chooser(&dialog, new QFormLayout(&dialog), true, CalculatorModel::Ti92Plus);
        EXPECT_EQ(chooser.model(), CalculatorModel::Ti92Plus) << "the fallback, with none kept";
        // With nothing kept, the cable starts as USB.
        EXPECT_EQ(chooser.kind(), CableKind::Usb);
        auto* cable = dialog.findChild<QComboBox*>("cable");
        cable->setCurrentIndex(cable->findData(QStringLiteral("graylink")));
        dialog.findChild<QComboBox*>("port")->setCurrentIndex(1);
        auto* model = dialog.findChild<QComboBox*>("model");
        model->setCurrentIndex(model->findData(QStringLiteral("v200")));
        chooser.remember();
    }
    QWidget dialog;
    CableChooser chooser(&dialog, new QFormLayout(&dialog), true, CalculatorModel::Ti89);
    EXPECT_EQ(chooser.kind(), CableKind::GrayLink);
    EXPECT_EQ(chooser.port(), 2);
    EXPECT_EQ(chooser.model(), CalculatorModel::V200);
}

TEST_F(CableChooserTest, TheCalculatorIsAskedOnlyWhenTheCableCannotTell) {
    // A TI-89 Titanium's own USB cable names it; nothing else does.
    CableChooser::setCableProbe([](CableKind kind) -> std::optional<CalculatorModel> {
        if (kind == CableKind::DirectLink) {
            return CalculatorModel::Ti89;
        }
        return std::nullopt;
    });
    {
        QWidget dialog;
        CableChooser chooser(&dialog, new QFormLayout(&dialog), true, CalculatorModel::V200);
        auto* cable = dialog.findChild<QComboBox*>("cable");
        auto* model = dialog.findChild<QComboBox*>("model");
        EXPECT_TRUE(model->isEnabled());
        EXPECT_EQ(chooser.model(), CalculatorModel::V200);
        cable->setCurrentIndex(cable->findData(QStringLiteral("directlink")));
        // A cable that names its calculator locks the model box, and model() returns the probe's
        // answer instead of the box's.
        EXPECT_FALSE(model->isEnabled());
        EXPECT_EQ(chooser.model(), CalculatorModel::Ti89);
        chooser.setEnabled(false);
        chooser.setEnabled(true);
        EXPECT_FALSE(model->isEnabled()) << "still the cable's";
        // Remembered while the cable named the calculator; the chooser below, with no probe, still
        // shows the V200 fallback.
        chooser.remember();
        cable->setCurrentIndex(cable->findData(QStringLiteral("silverlink")));
        EXPECT_TRUE(model->isEnabled());
    }
    CableChooser::setCableProbe({});
    QWidget dialog;
    CableChooser chooser(&dialog, new QFormLayout(&dialog), true, CalculatorModel::V200);
    EXPECT_EQ(chooser.model(), CalculatorModel::V200) << "what a cable named is not remembered";
}

// Only the type 0x1C variables are offered: every ksicons first, by folder, then the rest by name;
// the 0x12 program is left out.
TEST(ReceiveDialog, OffersTheOtherVariablesOursFirst) {
    const std::vector<RemoteVariable> listed = {
        {"main", "zeta", 0x1C, 10},      {"main", "prog", 0x12, 50},
        {"games", "ksicons", 0x1C, 900}, {"main", "alpha", 0x1C, 20},
        {"main", "ksicons", 0x1C, 800},
    };
    std::vector<std::string> names;
    for (const RemoteVariable& v : ReceiveDialog::offered(listed)) {
        names.push_back(v.folder + "\\" + v.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"games\\ksicons", "main\\ksicons", "main\\alpha",
                                               "main\\zeta"}));
}

TEST(ReceiveDialog, ReceivesUnderAFreeName) {
    QTemporaryDir dir;
    // A free name is used as it is; with ksicons.89y and ksicons-2.89y taken, ksicons-3.89y is
    // given, and another extension counts as a different name.
    EXPECT_EQ(ReceiveDialog::freePath(dir.path(), "ksicons", ".89y"), dir.filePath("ksicons.89y"));
    testfiles::write(dir.filePath("ksicons.89y"), "mine");
    testfiles::write(dir.filePath("ksicons-2.89y"), "mine too");
    EXPECT_EQ(ReceiveDialog::freePath(dir.path(), "ksicons", ".89y"),
              dir.filePath("ksicons-3.89y"));
    EXPECT_EQ(ReceiveDialog::freePath(dir.path(), "ksicons", ".9xy"), dir.filePath("ksicons.9xy"));
}

TEST_F(CableChooserTest, EveryAltKeyOfTheReceiveDialogBelongsToOneControl) {
    QTemporaryDir folder;
    // Each locale's translations are installed before the dialog is built, so its buttons and
    // labels carry that language's & mnemonics.
    for (const char* locale : {"C", "fr_FR", "de_DE"}) {
        translations::install(QLocale(QString::fromLatin1(locale)));
        ReceiveDialog dialog(folder.path(), nullptr);
        QMap<QKeySequence, QString> owners;
        QStringList texts;
        for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) {
            texts << b->text();
        }
        for (QLabel* l : dialog.findChildren<QLabel*>()) {
            texts << l->text();
        }
        for (const QString& text : texts) {
            // QKeySequence::mnemonic gives the Alt key that a text's & marks, empty when it has
            // none; two texts with the same key fail the test.
            const QKeySequence key = QKeySequence::mnemonic(text);
            if (key.isEmpty()) {
                continue;
            }
            EXPECT_FALSE(owners.contains(key))
                << locale << ": " << key.toString().toStdString() << " for "
                << owners.value(key).toStdString() << " and " << text.toStdString();
            owners.insert(key, text);
        }
    }
    // Uninstalled so that later tests are not left with the last locale's translations.
    translations::uninstall();
}

TEST_F(CableChooserTest, TheCablesAreNamedInTheUsersLanguage) {
    QTemporaryDir folder;
    const std::map<std::string, QString> usbCable = {
        {"C", QStringLiteral("First USB cable found")},
        {"fr_FR", QStringLiteral("Premier câble USB trouvé")},
        {"de_DE", QStringLiteral("Erstes gefundenes USB-Kabel")},
    };
    // Each locale gets a fresh dialog, whose cable box is filled in that language when it is
    // built.
    for (const auto& [locale, first] : usbCable) {
        translations::install(QLocale(QString::fromStdString(locale)));
        ReceiveDialog dialog(folder.path(), nullptr);
        auto* cable = dialog.findChild<QComboBox*>(QStringLiteral("cable"));
        ASSERT_NE(cable, nullptr);
        EXPECT_EQ(cable->itemText(0), first) << locale;
        EXPECT_EQ(cable->count(), static_cast<int>(allCableKinds().size())) << locale;
        // Outside C, the emulator cable's entry must be translated, so the English word must not
        // appear in it.
        if (locale != "C") {
            EXPECT_FALSE(cable->itemText(cable->findData("tiemu")).contains("emulator")) << locale;
        }
    }
    translations::uninstall();
}
