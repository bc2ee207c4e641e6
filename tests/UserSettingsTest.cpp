// The user's settings file as something else than a regular file: the wizard goes on without
// its settings instead of blocking on them.
#include "UserSettings.h"
#include "QtUserDialogs.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

struct SettingsCase {
    const char* name;
    const char* kind; // "fifo", "folder", "file" or "absent"
    bool used;
};

void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsFile : public testing::TestWithParam<SettingsCase> {
public:
    void SetUp() override {
        const QString path = usersettings::filePath();
        ASSERT_TRUE(path.startsWith(QDir::tempPath())) << "never the user's settings";
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        TearDown(); // what other tests remembered
        const std::string kind = GetParam().kind;
        if (kind == "fifo") {
            ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "folder") {
            ASSERT_TRUE(QDir().mkdir(path));
        } else if (kind == "file") {
            ASSERT_TRUE(testfiles::write(path, "[folders]\nkept=/elsewhere\n"));
        }
    }
    void TearDown() override {
        const QString path = usersettings::filePath();
        QDir().rmdir(path);
        QFile::remove(path);
    }
};

// A FIFO as the settings file used to hang "Open Database" for good, SIGTERM included.
TEST_P(SettingsFile, AFifoSettingsFileNoLongerHangsOpenDatabase) {
    const SettingsCase& c = GetParam();
    testing::internal::CaptureStderr();
    const std::unique_ptr<QSettings> settings = usersettings::open();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(settings != nullptr, c.used);
    if (!c.used) {
        EXPECT_EQ(err, "ksicons-wizard: settings ignored: " +
                           QFile::encodeName(usersettings::filePath()).toStdString() +
                           " is not a regular file\n");
        // What the file dialogs do around "Open Database": neither read nor write, no wait.
        QTemporaryDir remembered;
        QtUserDialogs::rememberFolder(QStringLiteral("databases"), remembered.path());
        EXPECT_EQ(QtUserDialogs::rememberedFolder(QStringLiteral("databases")), QString());
        EXPECT_FALSE(QFileInfo(usersettings::filePath()).isFile()) << "left as it was";
        return;
    }
    EXPECT_EQ(err, "");
    const QString earlier = c.kind == std::string("file") ? "/elsewhere" : "";
    EXPECT_EQ(settings->value(QStringLiteral("folders/kept")).toString(), earlier);
    QTemporaryDir remembered;
    QtUserDialogs::rememberFolder(QStringLiteral("databases"), remembered.path());
    EXPECT_EQ(QtUserDialogs::rememberedFolder(QStringLiteral("databases")), remembered.path());
    EXPECT_TRUE(QFileInfo(usersettings::filePath()).isFile());
}

const SettingsCase kSettingsCases[] = {
    {"Fifo", "fifo", false},
    {"Folder", "folder", false},
    {"RegularFile", "file", true},
    {"Absent", "absent", true},
};

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsFile, testing::ValuesIn(kSettingsCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
