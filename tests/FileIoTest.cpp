#include "FileIo.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

// A batch is flushed once, then renamed: whatever fails before the renames leaves every path as
// it was and no temporary behind; a rename refused midway keeps what stood there.
TEST(FileIoTest, ABatchLeavesNoTemporaryAndReplacesOnlyWhatItWasToldTo) {
    QTemporaryDir dir;
    const std::string at = dir.path().toStdString() + "/";
    const std::string one = "first", two = "second", three = "third";
    struct Case {
        const char* label;
        std::vector<std::string> names; // written with one, two, three in turn
        fileio::Existing existing;
        bool succeeds;
        std::vector<std::pair<std::string, QByteArray>> after;
    };
    const std::vector<Case> cases = {
        {"all written, older replaced",
         {"a", "old", "c"},
         fileio::Existing::Replace,
         true,
         {{"a", "first"}, {"old", "second"}, {"c", "third"}}},
        {"a write fails: nothing renamed",
         {"a", "missing/b", "old"},
         fileio::Existing::Replace,
         false,
         {{"a", ""}, {"old", "older"}}},
        {"kept: the batch stops at the taken name",
         {"a", "old", "c"},
         fileio::Existing::Keep,
         false,
         {{"a", "first"}, {"old", "older"}, {"c", ""}}},
    };
    for (const Case& c : cases) {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        testfiles::write(dir.filePath("old"), "older");
        const std::vector<std::string> contents{one, two, three};
        std::vector<fileio::FileToWrite> files;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            files.push_back({at + c.names[i], bytesOf(contents[i])});
        }
        const Status written = fileio::writeFilesAtomically(files, c.existing);
        EXPECT_EQ(written.ok(), c.succeeds) << c.label;
        if (!written.ok()) {
            EXPECT_EQ(written.error().rfind("cannot write " + at, 0), 0u)
                << c.label << ": " << written.error();
        }
        for (const auto& [name, content] : c.after) {
            EXPECT_EQ(testfiles::read(dir.filePath(QString::fromStdString(name))), content)
                << c.label << ": " << name;
        }
        for (const QString& left : QDir(dir.path()).entryList(QDir::Files)) {
            EXPECT_FALSE(left.contains('.')) << c.label << ": temporary " << left.toStdString();
        }
    }
}

// Files made one at a time may share one buffer: each is written before the next is made.
TEST(FileIoTest, ABatchMadeOneFileAtATimeKeepsEachFilesOwnBytes) {
    QTemporaryDir dir;
    const std::string at = dir.path().toStdString() + "/";
    std::string shared;
    const Status written = fileio::writeFilesAtomically(
        3,
        [&](std::size_t i) {
            shared.assign(i + 1, static_cast<char>('a' + i));
            return fileio::FileToWrite{at + std::to_string(i), bytesOf(shared)};
        },
        fileio::Existing::Keep);
    ASSERT_TRUE(written.ok()) << written.error();
    EXPECT_EQ(testfiles::read(dir.filePath("0")), "a");
    EXPECT_EQ(testfiles::read(dir.filePath("1")), "bb");
    EXPECT_EQ(testfiles::read(dir.filePath("2")), "ccc");
}

// Keeping what is there is the file system's own check (RENAME_NOREPLACE), made at the rename:
// a file that took the name while the new one was written stays, and so does no temporary.
TEST(FileIoTest, KeepingLeavesAFileThatTookTheNameMeanwhile) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("taken").toStdString();
    testfiles::write(dir.filePath("taken"), "came first");
    const Status written =
        fileio::writeFileAtomically(path, bytesOf("came later"), fileio::Existing::Keep);
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error(), fileio::errnoText(EEXIST));
    EXPECT_EQ(testfiles::read(dir.filePath("taken")), "came first");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"taken"});
}

// A written file has the permissions any new file gets from the umask, whichever way it was
// written, and so has a temporary made for another writer to fill.
TEST(FileIoTest, WrittenFilesTakeTheirPermissionsFromTheUmask) {
    struct Case {
        const char* label;
        mode_t umask;
        mode_t mode;
    };
    const std::vector<Case> cases = {
        {"usual", 022, 0644}, {"private", 077, 0600}, {"group", 002, 0664}, {"none", 0, 0666}};
    const auto modeOf = [](const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : mode_t{07777};
    };
    QTemporaryDir dir;
    const std::string at = dir.path().toStdString() + "/";
    const std::string content = "content";
    for (const Case& c : cases) {
        const std::string label = c.label;
        const std::vector<fileio::FileToWrite> batch = {{at + label + "-batch1", bytesOf(content)},
                                                        {at + label + "-batch2", bytesOf(content)}};
        const mode_t before = ::umask(c.umask);
        const Status one = fileio::writeFileAtomically(at + label + "-one", bytesOf(content),
                                                       fileio::Existing::Replace);
        const Status scratch =
            fileio::writeFileAtomically(at + label + "-scratch", bytesOf(content),
                                        fileio::Existing::Replace, fileio::Durability::Scratch);
        const Status both = fileio::writeFilesAtomically(batch, fileio::Existing::Keep);
        const Result<std::string> temporary = fileio::createTemporaryBeside(at + label + "-tmp");
        ::umask(before);
        ASSERT_TRUE(one.ok() && scratch.ok() && both.ok() && temporary.ok()) << c.label;
        for (const std::string& path :
             {at + label + "-one", at + label + "-scratch", at + label + "-batch1",
              at + label + "-batch2", *temporary}) {
            EXPECT_EQ(modeOf(path), c.mode) << c.label << ": " << path;
        }
    }
}
