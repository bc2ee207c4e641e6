// Creating calculator files from a database and reading them back, with the real converter,
// with stand-ins that misbehave, and with a file system that fails where it is told to.
#include "DatabaseFileActions.h"
#include "FakeDialogs.h"
#include "IconCodec.h"
#include "IconFileReader.h"
#include "LocalFileSystem.h"
#include "Payload.h"
#include "QImageIconCanvas.h"
#include "QProcessConverterRunner.h"
#include "ScratchFiles.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Icon = UserDialogs::Icon;
using Outcome = DatabaseFileActions::CreateOutcome;
using Kind = DatabaseFileActions::ReadOutcome::Kind;

// The real disk, but one chosen operation on one chosen file fails with the reason given.
class FaultyFileSystem : public LocalFileSystem {
public:
    // The operations the fixture can make fail. A Fault matches by file name alone, whatever
    // folder the path is in.
    enum class Operation { WriteFile, WriteScratchFile, Rename, RenameIfFree };
    struct Fault {
        Operation operation;
        QString fileName; // the file renamed or written, by its name alone
        QString toName;   // for a rename, the name it goes to; empty for any
        std::string reason;
    };
    // Checked in order on every call and never used up: a fault keeps failing each matching call
    // until faults is replaced.
    std::vector<Fault> faults;

    // Each override first looks for a matching fault and returns its reason as a failure without
    // touching the disk; otherwise the real LocalFileSystem does the work.
    Status writeFile(const QString& path, std::span<const std::uint8_t> bytes) override {
        // Writes pass an empty destination, so only faults with an empty toName can match them.
        if (const Fault* f = find(Operation::WriteFile, path, {})) {
            return failure(f->reason);
        }
        return LocalFileSystem::writeFile(path, bytes);
    }
    Status writeScratchFile(const QString& path, std::span<const std::uint8_t> bytes) override {
        if (const Fault* f = find(Operation::WriteScratchFile, path, {})) {
            return failure(f->reason);
        }
        return LocalFileSystem::writeScratchFile(path, bytes);
    }
    Status rename(const QString& from, const QString& to) override {
        if (const Fault* f = find(Operation::Rename, from, to)) {
            return failure(f->reason);
        }
        return LocalFileSystem::rename(from, to);
    }
    Status renameIfFree(const QString& from, const QString& to) override {
        if (const Fault* f = find(Operation::RenameIfFree, from, to)) {
            return failure(f->reason);
        }
        return LocalFileSystem::renameIfFree(from, to);
    }

private:
    // Returns the first fault whose operation and source name match and whose toName is empty or
    // equals the destination's name; nullptr lets the call through.
    const Fault* find(Operation operation, const QString& path, const QString& to) const {
        for (const Fault& f : faults) {
            if (f.operation == operation && QFileInfo(path).fileName() == f.fileName &&
                (f.toName.isEmpty() || QFileInfo(to).fileName() == f.toName)) {
                return &f;
            }
        }
        return nullptr;
    }
};

// Each test gets a program folder holding a copy of the converter as ttbin2oth, a second folder
// for source pictures, fake dialogs and a file system that fails on demand. create() and open()
// build a new DatabaseFileActions on these for every call, so a change to scratch or to the
// converter takes effect on the next call.
class DatabaseFilesTest : public testing::Test {
protected:
    QTemporaryDir programDir;
    QTemporaryDir elsewhere;
    IconDatabase db;
    QImageIconCanvas canvas;
    FakeDialogs dialogs;
    FaultyFileSystem files;
    QProcessConverterRunner runner;
    // Left empty, the converter runs in the program folder itself, where temp.bdd and the output
    // then appear.
    QString scratch; // apart from the program dir when set

    void SetUp() override { installRealConverter(); }

    QString at(const QString& name) const { return programDir.filePath(name); }

    // The old copy is removed first because QFile::copy does not overwrite an existing file.
    void installRealConverter() {
        QFile::remove(at("ttbin2oth"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KSICONS_CONVERTER), at("ttbin2oth")));
    }

    void installStandIn(const QByteArray& body) {
        QFile::remove(at("ttbin2oth"));
        testfiles::script(at("ttbin2oth"), body);
    }

    // Adds an icon whose picture has the given black pixels, kept outside the program directory.
    void addIcon(const std::string& name, const std::string& comment,
                 std::vector<std::pair<int, int>> black) {
        // Named after the next entry number (1.png, 2.png, ...), so each icon keeps a picture of
        // its own.
        const QString path = elsewhere.filePath(QStringLiteral("%1.png").arg(db.entryCount() + 1));
        testfiles::picture(path, black);
        db.addEntry(name, comment, path.toStdString());
    }

    Outcome create(int timeoutMs = DatabaseCreator::kDefaultTimeoutMs) {
        return create(db, timeoutMs);
    }
    Outcome create(IconDatabase& which, int timeoutMs = DatabaseCreator::kDefaultTimeoutMs) {
        DatabaseFileActions actions(which, dialogs, files, runner, programDir.path(),
                                    at("ttbin2oth"), scratch);
        actions.setTimeoutMs(timeoutMs);
        return actions.createDatabaseFile(canvas);
    }

    // Queues path as the file dialog's answer, reads with Merge, then does with the outcome what
    // the main window does.
    DatabaseFileActions::ReadOutcome open(IconDatabase& into, const QString& path) {
        dialogs.files.push_back(path);
        DatabaseFileActions actions(into, dialogs, files, runner, programDir.path(),
                                    at("ttbin2oth"), scratch);
        // As Merge reads it: an open at start-up reads the same into the empty database.
        DatabaseFileActions::ReadOutcome outcome =
            actions.readDatabaseFile(canvas, DatabaseFileActions::Reading::Merge);
        // Taken before the append, so appendEntries must return the number of the first appended
        // entry, for example 4 when three entries were already there.
        const int firstNew = into.entryCount() + 1;
        // What the window's command makes of it.
        if (outcome.name) {
            // A name comes only when the reader chooses to name the database, and that can happen
            // even for a rejected file.
            into.dbName = *outcome.name;
        }
        if (outcome.kind == Kind::Read) {
            EXPECT_EQ(into.appendEntries(outcome.entries), firstNew);
            // A model given by the outcome replaces the database's; with none given, the model
            // stays as it was.
            into.targetModel = outcome.model.value_or(into.targetModel);
        }
        return outcome;
    }

    // The converter copy is left out, so an empty list means nothing else was left behind.
    QStringList filesInProgramDir() const {
        QStringList left = QDir(programDir.path()).entryList(QDir::Files);
        left.removeAll("ttbin2oth");
        return left;
    }

    QString lastMessage() const {
        return dialogs.shown.empty() ? QString() : dialogs.shown.back().text;
    }
};

} // namespace

// Covers an icon with empty name, comment and picture, as well as icons with pixels at opposite
// corners.
TEST_F(DatabaseFilesTest, CreatesTheFileAndReadsItBackWithEverythingIntact) {
    db.dbName = "games";
    db.targetModel = TargetModel::Ti89;
    addIcon("tetris", "falling blocks", {{0, 0}, {21, 21}});
    addIcon("", "", {});
    addIcon("snake", "abc", {{5, 7}});

    ASSERT_EQ(create(), Outcome::Created) << lastMessage().toStdString();
    EXPECT_EQ(lastMessage(), "Done!\nDatabase created in " + at("games.89y"));
    EXPECT_EQ(dialogs.shown.back().icon, Icon::Information);
    // temp.bdd, the payload handed to the converter, stays beside the output.
    EXPECT_EQ(filesInProgramDir(), (QStringList{"games.89y", "temp.bdd"}));

    const std::optional<CalcFile> contents = testfiles::readCalcFile(at("games.89y"));
    ASSERT_TRUE(contents) << "a sound file, checksum and all";
    EXPECT_EQ(contents->model, TargetModel::Ti89);
    // The payload starts right after the file's 88-byte head.
    EXPECT_EQ(testfiles::read(at("games.89y")).mid(88, testfiles::read(at("temp.bdd")).size()),
              testfiles::read(at("temp.bdd")));

    IconDatabase back;
    ASSERT_EQ(open(back, at("games.89y")).kind, Kind::Read);
    EXPECT_EQ(back.dbName, "games");
    EXPECT_EQ(back.targetModel, TargetModel::Ti89);
    ASSERT_EQ(back.entryCount(), 3);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(back.entry(k).name, db.entry(k).name);
        EXPECT_EQ(back.entry(k).comment, db.entry(k).comment);
        EXPECT_EQ(back.entry(k).recordSize, db.entry(k).recordSize);
        // Pictures that are read back are saved in the program folder as temp<k>.bmp, and each
        // must encode the same as its original.
        EXPECT_EQ(back.entry(k).iconFile, "temp" + std::to_string(k) + ".bmp");
        QImageIconCanvas original;
        EXPECT_EQ(testfiles::encoded(
                      canvas, at(QString::fromStdString(back.entry(k).iconFile)).toStdString()),
                  testfiles::encoded(original, db.entry(k).iconFile))
            << "entry " << k;
    }

    // Created again from what was read, the file comes out byte for byte the same.
    const QByteArray first = testfiles::read(at("games.89y"));
    // games.89y exists now, so the overwrite question is asked and answered yes.
    dialogs.answers.push_back(true);
    ASSERT_EQ(create(back), Outcome::Created);
    EXPECT_EQ(testfiles::read(at("games.89y")), first);
}

// An empty database is refused before anything else. Once it has an entry, a missing converter is
// refused next, still before temp.bdd is written.
TEST_F(DatabaseFilesTest, RefusesAnEmptyDatabaseBeforeLookingForTheConverter) {
    QFile::remove(at("ttbin2oth"));
    testfiles::write(at("temp.bdd"), "old");
    EXPECT_EQ(create(), Outcome::Refused);
    EXPECT_EQ(dialogs.texts(), QStringList{"Empty database"});
    EXPECT_EQ(dialogs.shown[0].icon, Icon::Information);

    addIcon("a", "", {});
    EXPECT_EQ(create(), Outcome::Refused);
    EXPECT_EQ(lastMessage(), "ttbin2oth not found!\nUnable to create database.");
    EXPECT_EQ(dialogs.shown.back().icon, Icon::Critical);
    EXPECT_EQ(testfiles::read(at("temp.bdd")), "old");
}

TEST_F(DatabaseFilesTest, Ti92PlusUsesItsSwitchAndExtensionAndPassesTheArgumentsUnquoted) {
    installStandIn("printf '%s|' \"$@\" > args.txt; cp \"$3\" ksicons.9xy");
    db.dbName = "my games";
    addIcon("a", "", {});
    ASSERT_EQ(create(), Outcome::Created) << lastMessage().toStdString();
    EXPECT_EQ(testfiles::read(at("args.txt")), "-92|icon|temp.bdd|ksicons|");
    EXPECT_TRUE(QFileInfo::exists(at("my games.9xy")));
    EXPECT_EQ(lastMessage(), "Done!\nDatabase created in " + at("my games.9xy"));
}

TEST_F(DatabaseFilesTest, NoToTheOverwriteQuestionKeepsTheFileAndRunsNothing) {
    installStandIn("touch ran; cp \"$3\" ksicons.9xy");
    db.dbName = "games";
    addIcon("a", "abc", {{0, 0}});
    testfiles::write(at("games.9xy"), "precious");
    testfiles::write(at("temp.bdd"), QByteArray(5000, 'x'));

    // Declining the overwrite runs no converter, but the payload has already been rewritten: 90
    // bytes for this icon, with nothing left of the earlier 5000.
    EXPECT_EQ(create(), Outcome::Declined);
    EXPECT_EQ(lastMessage(), at("games.9xy") + " already exists.\nOverwrite existing file?");
    EXPECT_TRUE(dialogs.shown.back().question);
    EXPECT_EQ(dialogs.shown.back().icon, Icon::Question);
    EXPECT_EQ(testfiles::read(at("games.9xy")), "precious");
    EXPECT_FALSE(QFileInfo::exists(at("ran")));
    EXPECT_EQ(testfiles::read(at("temp.bdd")).size(), 90) << "no bytes of the old payload remain";

    dialogs.answers.push_back(true);
    EXPECT_EQ(create(), Outcome::Created);
    EXPECT_EQ(testfiles::read(at("games.9xy")).size(), 90);
}

// An unrelated ksicons.9xy in the converter's way is moved aside while it runs and comes back with
// its bytes; temp2.bdd, where it was parked, is gone afterwards.
TEST_F(DatabaseFilesTest, AnOlderKsiconsFileIsParkedAndComesBackUnchanged) {
    db.dbName = "games";
    addIcon("a", "", {});
    testfiles::write(at("ksicons.9xy"), "older file");
    ASSERT_EQ(create(), Outcome::Created);
    EXPECT_EQ(testfiles::read(at("ksicons.9xy")), "older file");
    EXPECT_TRUE(QFileInfo::exists(at("games.9xy")));
    EXPECT_FALSE(QFileInfo::exists(at("temp2.bdd")));
}

// When the database itself is named ksicons, the older file is the one to overwrite. The user is
// asked, and the file is replaced by the new variable, whose payload starts with kvrm at byte 88.
TEST_F(DatabaseFilesTest, ADatabaseNamedKsiconsReplacesTheOlderKsiconsFile) {
    db.dbName = "ksicons";
    addIcon("a", "", {});
    testfiles::write(at("ksicons.9xy"), "older file");
    dialogs.answers.push_back(true);
    ASSERT_EQ(create(), Outcome::Created) << lastMessage().toStdString();
    EXPECT_EQ(lastMessage(), "Done!\nDatabase created in " + at("ksicons.9xy"));
    EXPECT_EQ(testfiles::read(at("ksicons.9xy")).mid(88, 4), "kvrm");
    EXPECT_FALSE(QFileInfo::exists(at("temp2.bdd")));
}

struct FailingConverter {
    const char* label;
    friend void PrintTo(const FailingConverter& c, std::ostream* os) { *os << c.label; }
    QByteArray script;
    QString reasonPart;
};

class WriterWithFailingConverter : public DatabaseFilesTest,
                                   public testing::WithParamInterface<FailingConverter> {};

// The converter fails in each row's way. The message carries the reason, and neither the file the
// user agreed to overwrite nor the parked ksicons.9xy is lost.
TEST_P(WriterWithFailingConverter, ReportsFailureAndLosesNoFile) {
    installStandIn(GetParam().script);
    db.dbName = "games";
    addIcon("a", "", {});
    testfiles::write(at("games.9xy"), "the user's older games");
    testfiles::write(at("ksicons.9xy"), "older ksicons");
    dialogs.answers.push_back(true);

    // 1500 ms keeps the hanging row short: its 30-second sleep is cut off and reported as no
    // answer.
    EXPECT_EQ(create(1500), Outcome::Failed);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_TRUE(lastMessage().startsWith("ttbin2oth failed.\n")) << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().endsWith("\nUnable to create database."));
    EXPECT_TRUE(lastMessage().contains(GetParam().reasonPart)) << lastMessage().toStdString();
    EXPECT_EQ(dialogs.shown.back().icon, Icon::Critical);
    EXPECT_EQ(testfiles::read(at("games.9xy")), "the user's older games");
    EXPECT_EQ(testfiles::read(at("ksicons.9xy")), "older ksicons");
    EXPECT_FALSE(QFileInfo::exists(at("temp2.bdd")));
}

// writesHalfThenFails leaves an output holding only the signature, which must not be installed
// even though the file exists.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriterWithFailingConverter,
    testing::Values(FailingConverter{"exitsWithError", "echo 'ttbin2oth: disk on fire' >&2; exit 3",
                                     "disk on fire"},
                    FailingConverter{"writesNothing", "exit 0", "wrote no file ksicons.9xy"},
                    FailingConverter{"hangs", "exec sleep 30", "no answer"},
                    FailingConverter{"writesHalfThenFails",
                                     "printf '**TI92P*' > ksicons.9xy; exit 1", "exit status 1"},
                    FailingConverter{"crashes", "kill -SEGV $$", "crashed"}),
    [](const auto& row) { return row.param.label; });

// With a scratch folder of its own, the converter runs there: a file of an earlier run cut
// short must never pass for the new database, and the user's own ksicons file is replaced only
// when the user says so, never parked.
TEST_F(DatabaseFilesTest, ALeftoverInThePrivateFolderIsNeverInstalledAsTheNewDatabase) {
    // The scratch folder sits inside the program folder, and a signed ksicons.9xy from an earlier
    // run is already waiting in it.
    scratch = at(".ksicons");
    ASSERT_TRUE(QDir().mkdir(scratch));
    testfiles::write(QDir(scratch).filePath("ksicons.9xy"), "**TI92P*left by a run cut short");
    installStandIn("exit 0");
    db.dbName = "games";
    addIcon("a", "", {{1, 1}});
    EXPECT_EQ(create(), Outcome::Failed);
    EXPECT_TRUE(lastMessage().contains("wrote no file ksicons.9xy")) << lastMessage().toStdString();
    EXPECT_EQ(filesInProgramDir(), QStringList());

    installRealConverter();
    testfiles::write(at("ksicons.9xy"), "the user's own ksicons");
    db.dbName = "ksicons";
    dialogs.answers = {false};
    EXPECT_EQ(create(), Outcome::Declined);
    EXPECT_EQ(testfiles::read(at("ksicons.9xy")), "the user's own ksicons");
    dialogs.answers = {true};
    // Only after a yes is the user's ksicons.9xy replaced. The payload stays in the scratch
    // folder, and only the output reaches the program folder.
    ASSERT_EQ(create(), Outcome::Created) << lastMessage().toStdString();
    EXPECT_EQ(lastMessage(), "Done!\nDatabase created in " + at("ksicons.9xy"));
    EXPECT_TRUE(testfiles::readCalcFile(at("ksicons.9xy")));
    EXPECT_EQ(filesInProgramDir(), QStringList{"ksicons.9xy"});
    EXPECT_EQ(QDir(scratch).entryList(QDir::Files), QStringList{"temp.bdd"});
}

TEST_F(DatabaseFilesTest, WaitsForASlowConverterToFinishItsFile) {
    // The output appears at once but is complete only when the converter ends.
    installStandIn("printf '**TI92P*' > ksicons.9xy; sleep 1; cp \"$3\" part; "
                   "head -c 88 /dev/zero > ksicons.9xy; cat part >> ksicons.9xy; rm part");
    db.dbName = "games";
    addIcon("a", "abc", {{0, 0}});
    ASSERT_EQ(create(), Outcome::Created) << lastMessage().toStdString();
    EXPECT_EQ(testfiles::read(at("games.9xy")).mid(88), testfiles::read(at("temp.bdd")));
}

// Entry 2's picture does not exist, so drawing fails before temp.bdd or games.9xy is touched. The
// message names the icon's number and its file.
TEST_F(DatabaseFilesTest, APictureThatCannotBeDrawnStopsBeforeAnyFileChanges) {
    db.dbName = "games";
    addIcon("a", "", {});
    db.addEntry("gone", "", elsewhere.filePath("vanished.bmp").toStdString());
    testfiles::write(at("games.9xy"), "older");
    testfiles::write(at("temp.bdd"), "older payload");
    EXPECT_EQ(create(), Outcome::Failed);
    EXPECT_TRUE(lastMessage().contains("icon 2")) << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().contains("vanished.bmp"));
    EXPECT_EQ(dialogs.shown.back().icon, Icon::Critical);
    EXPECT_EQ(testfiles::read(at("games.9xy")), "older");
    EXPECT_EQ(testfiles::read(at("temp.bdd")), "older payload");
}

TEST_F(DatabaseFilesTest, RefusesAPayloadLargerThanOneVariable) {
    installStandIn("touch ran; exit 1");
    db.dbName = "big";
    testfiles::picture(elsewhere.filePath("p.png"), {});
    // One picture serves every entry. 798 entries named n with no comment make a 65442-byte
    // payload (6 + 798 × 82), within 65511. The added entry over/ab brings it to 65526, which is
    // refused before the converter runs.
    for (int i = 0; i < 798; ++i) {
        db.addEntry("n", "", elsewhere.filePath("p.png").toStdString());
    }
    db.addEntry("over", "ab", elsewhere.filePath("p.png").toStdString());
    EXPECT_EQ(create(), Outcome::Failed);
    EXPECT_TRUE(lastMessage().contains("65526")) << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().contains("65511"));
    EXPECT_FALSE(QFileInfo::exists(at("ran")));

    // Without the last entry, the real converter accepts the payload.
    db.deleteEntry(db.entryCount());
    installRealConverter();
    EXPECT_EQ(create(), Outcome::Created) << lastMessage().toStdString();
    EXPECT_EQ(testfiles::read(at("temp.bdd")).size(), 65442);
}

// Names that cannot serve as a file name in the program folder are refused before anything is
// written.
TEST_F(DatabaseFilesTest, RefusesANameThatIsNoFileName) {
    addIcon("a", "", {});
    for (const char* name : {"a/b", ".", ".."}) {
        db.dbName = name;
        EXPECT_EQ(create(), Outcome::Refused) << name;
        EXPECT_EQ(filesInProgramDir(), QStringList{}) << name;
    }
}

TEST_F(DatabaseFilesTest, ReportsAPayloadFileThatCannotBeWritten) {
    addIcon("a", "", {});
    db.dbName = "games";
    // A folder named temp.bdd makes the payload write fail.
    ASSERT_TRUE(QDir(programDir.path()).mkdir("temp.bdd"));
    EXPECT_EQ(create(), Outcome::Failed);
    EXPECT_TRUE(lastMessage().startsWith("Cannot write temp.bdd: ")) << lastMessage().toStdString();
    EXPECT_EQ(dialogs.shown.back().icon, Icon::Critical);
    EXPECT_FALSE(QFileInfo::exists(at("games.9xy")));
}

// With no file queued in dialogs.files, the read ends as Cancelled. The filter string offered is
// checked exactly as it stands.
TEST_F(DatabaseFilesTest, ACancelledDialogChangesNothing) {
    DatabaseFileActions actions(db, dialogs, files, runner, programDir.path(), at("ttbin2oth"));
    const auto outcome = actions.readDatabaseFile(canvas, DatabaseFileActions::Reading::Merge);
    EXPECT_EQ(outcome.kind, Kind::Cancelled);
    EXPECT_FALSE(outcome.name.has_value());
    EXPECT_EQ(dialogs.filters, QStringList{"TI data (*.89y;*,9xy)|*.89y;*.9xy;*.v2y|"});
    EXPECT_EQ(db.dbName, "");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(DatabaseFilesTest, AFileWithoutAnIconDatabaseStillNamesAnUnnamedDatabase) {
    const QString path = elsewhere.filePath("notes.89y");
    testfiles::write(path, QByteArray(200, 'x'));
    // 200 bytes of x are no calculator file, so the read is rejected. The unnamed database still
    // takes the file's name less its extension, and the model stays Ti92PlusV200 even though the
    // name ends in .89y.
    const auto outcome = open(db, path);
    EXPECT_EQ(outcome.kind, Kind::Rejected);
    EXPECT_TRUE(outcome.name.has_value());
    EXPECT_EQ(lastMessage(), path + "\nis not a valid database for Kestrane");
    EXPECT_EQ(dialogs.shown.back().icon, Icon::None);
    EXPECT_EQ(db.dbName, "notes");
    EXPECT_EQ(db.targetModel, TargetModel::Ti92PlusV200);
}

TEST_F(DatabaseFilesTest, DamagedOrUnreadableFilesAppendNothing) {
    addIcon("a", "", {});
    db.dbName = "kept";
    IconDatabase two;
    two.addEntry("x", "", "");
    two.addEntry("y", "", "");
    // A valid two-entry payload wrapped as a TI-92+ file; each case below damages a copy of its
    // bytes.
    const std::vector<std::uint8_t> payloadBytes = writePayload(two, {IconBitmap{}, IconBitmap{}});
    const QString sound = elsewhere.filePath("sound.9xy");
    ASSERT_TRUE(testfiles::calcFile(sound, TargetModel::Ti92PlusV200, payloadBytes));
    const QByteArray good = testfiles::read(sound);

    struct Case {
        const char* label;
        QByteArray bytes;
        QString fileName;
        QString reasonStart;
    };
    QByteArray badChecksum = good;
    // Byte 100 lies in the payload, past the 88-byte head, so only the checksum reveals the
    // change.
    badChecksum[100] = static_cast<char>(badChecksum[100] ^ 1);
    QByteArray noSignature = good;
    noSignature.replace(0, 8, "********");
    QByteArray wrongFileSize = good;
    // Byte 76 is the file-size field the case's label names; byte 87 is the low byte of the size
    // word in front of the payload.
    wrongFileSize[76] = static_cast<char>(wrongFileSize[76] + 1);
    QByteArray wrongSizeWord = good;
    wrongSizeWord[87] = static_cast<char>(wrongSizeWord[87] + 2);
    QByteArray payloadTooLong = good;
    payloadTooLong[93] = 3; // three records announced, two there
    const QString ti89Path = elsewhere.filePath("sound.89y");
    ASSERT_TRUE(testfiles::calcFile(ti89Path, TargetModel::Ti89, payloadBytes));
    const QByteArray ti89 = testfiles::read(ti89Path);
    const std::vector<Case> cases = {
        {"badChecksum", badChecksum, "a.9xy", "is damaged: its checksum does not match"},
        {"noSignature", noSignature, "b.9xy", "is damaged"},
        {"fileSizeContradictsTheFile", wrongFileSize, "c.9xy", "is damaged"},
        {"sizeWordContradictsTheFile", wrongSizeWord, "d.9xy", "is damaged"},
        {"truncated", good.left(good.size() - 5), "e.9xy", "is damaged"},
        {"ti92SignatureNamedTi89", good, "f.89y", "is damaged: its name says TI-89"},
        {"ti89SignatureNamedV200", ti89, "h.v2y", "is damaged: its name says TI-92+/V200"},
        {"payloadPastItsVariable", payloadTooLong, "g.9xy", "is damaged"},
    };
    // Each case gets its own file name, so that the extension, which is checked against the
    // signature, is part of the case.
    for (const Case& c : cases) {
        const QString path = elsewhere.filePath(c.fileName);
        testfiles::write(path, c.bytes);
        EXPECT_EQ(open(db, path).kind, Kind::Rejected) << c.label;
        EXPECT_TRUE(lastMessage().startsWith(path + "\n" + c.reasonStart))
            << c.label << ": " << lastMessage().toStdString();
    }

    // A missing file is rejected with the system's reason. After all these reads, the database
    // keeps its one entry and its name.
    const QString missing = elsewhere.filePath("missing.9xy");
    EXPECT_EQ(open(db, missing).kind, Kind::Rejected);
    EXPECT_TRUE(lastMessage().startsWith(missing + "\ncannot be opened: "))
        << lastMessage().toStdString();
    EXPECT_EQ(db.entryCount(), 1);
    EXPECT_EQ(db.dbName, "kept");
    EXPECT_EQ(filesInProgramDir(), QStringList{}) << "no scratch picture made";
}

// A .v2y name, in either case, is read as a TI-92+ file. Only a name ending in 89y sets the model,
// so the Ti89 target stays Ti89, and left(5) gives games or GAMES as the name.
TEST_F(DatabaseFilesTest, AVoyage200FileOpensAsATi92PlusOne) {
    IconDatabase two;
    two.addEntry("x", "", "");
    two.addEntry("y", "", "");
    const QString sound = elsewhere.filePath("sound.9xy");
    ASSERT_TRUE(testfiles::calcFile(sound, TargetModel::Ti92PlusV200,
                                    writePayload(two, {IconBitmap{}, IconBitmap{}})));
    for (const char* name : {"games.v2y", "GAMES.V2Y"}) {
        IconDatabase target;
        target.targetModel = TargetModel::Ti89;
        const QString path = elsewhere.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(QFile::copy(sound, path)) << name;
        ASSERT_EQ(open(target, path).kind, Kind::Read) << name;
        EXPECT_EQ(target.entryCount(), 2) << name;
        EXPECT_EQ(target.dbName, QString::fromLatin1(name).left(5).toStdString()) << name;
        EXPECT_EQ(target.targetModel, TargetModel::Ti89) << "only \"89y\" names change the model";
    }
}

// Two entries written as a TI-89 file are merged into a named three-entry database. They are
// appended as entries 4 and 5 with pictures temp4.bmp and temp5.bmp, and the database keeps its
// own name.
TEST_F(DatabaseFilesTest, MergeAppendsBehindTheEntriesAndFollowsTheFileName) {
    db.dbName = "two";
    db.targetModel = TargetModel::Ti89;
    addIcon("x", "", {{1, 1}});
    addIcon("y", "", {{2, 2}});
    ASSERT_EQ(create(), Outcome::Created);
    // Named like a TI-89 file with a different case: the model stays as it was.
    ASSERT_TRUE(QFile::copy(at("two.89y"), elsewhere.filePath("Two.89Y")));
    ASSERT_TRUE(QFile::copy(at("two.89y"), elsewhere.filePath("my.set.89y")));

    IconDatabase target;
    target.dbName = "three";
    target.addEntry("a", std::string(32, 'c'), "a.bmp");
    target.addEntry("b", "", "b.bmp");
    target.addEntry("c", "", "c.bmp");
    const auto outcome = open(target, elsewhere.filePath("Two.89Y"));
    ASSERT_EQ(outcome.kind, Kind::Read);
    EXPECT_FALSE(outcome.name.has_value());
    EXPECT_EQ(target.dbName, "three");
    EXPECT_EQ(target.targetModel, TargetModel::Ti92PlusV200);
    ASSERT_EQ(target.entryCount(), 5);
    EXPECT_EQ(target.entry(4).name, "x");
    EXPECT_EQ(target.entry(5).name, "y");
    EXPECT_EQ(target.entry(4).iconFile, "temp4.bmp");
    EXPECT_EQ(target.entry(5).iconFile, "temp5.bmp");

    ASSERT_EQ(open(target, elsewhere.filePath("my.set.89y")).kind, Kind::Read);
    // my.set.89y ends in lower-case 89y, so it sets Ti89.
    EXPECT_EQ(target.targetModel, TargetModel::Ti89);
    EXPECT_EQ(target.entry(1).comment.size(), 32u) << "comments stay whole";

    IconDatabase unnamed;
    ASSERT_EQ(open(unnamed, elsewhere.filePath("my.set.89y")).kind, Kind::Read);
    // Only the last extension is dropped from my.set.89y.
    EXPECT_EQ(unnamed.dbName, "my.set");
}

TEST_F(DatabaseFilesTest, ADecodedPictureNeverReplacesOneAnotherEntryUses) {
    db.dbName = "three";
    addIcon("a", "", {{1, 1}});
    addIcon("b", "", {{2, 2}});
    addIcon("c", "", {{3, 3}});
    ASSERT_EQ(create(), Outcome::Created);

    IconDatabase opened;
    ASSERT_EQ(open(opened, at("three.9xy")).kind, Kind::Read);
    opened.deleteEntry(1); // entry 2 now uses temp3.bmp
    const QByteArray third = testfiles::read(at("temp3.bmp"));
    // The second read appends at 3, 4 and 5. temp3.bmp, the usual name for position 3, belongs to
    // entry 2, so the new picture becomes temp3-2.bmp and temp3.bmp keeps its bytes.
    ASSERT_EQ(open(opened, at("three.9xy")).kind, Kind::Read);
    EXPECT_EQ(opened.entry(2).iconFile, "temp3.bmp");
    EXPECT_EQ(testfiles::read(at("temp3.bmp")), third);
    EXPECT_EQ(opened.entry(3).iconFile, "temp3-2.bmp");
    EXPECT_EQ(opened.entry(4).iconFile, "temp4.bmp");
    EXPECT_EQ(opened.entry(5).iconFile, "temp5.bmp");
}

TEST_F(DatabaseFilesTest, AnEmptyValidFileShowsTheSummaryAndAppliesTheModelRule) {
    // The smallest valid payload, kvrm and two zero bytes, holds no entries. The read succeeds,
    // names the unnamed database and sets Ti89 from the .89y name.
    ASSERT_TRUE(testfiles::calcFile(elsewhere.filePath("empty.89y"), TargetModel::Ti89,
                                    {'k', 'v', 'r', 'm', 0, 0}));
    const auto outcome = open(db, elsewhere.filePath("empty.89y"));
    ASSERT_EQ(outcome.kind, Kind::Read);
    EXPECT_TRUE(outcome.name.has_value());
    EXPECT_EQ(db.dbName, "empty");
    EXPECT_EQ(db.targetModel, TargetModel::Ti89);
    EXPECT_EQ(db.entryCount(), 0);
}

TEST(DatabaseReaderName, TakesTheFileNameLessItsExtension) {
    const std::vector<std::pair<QString, std::string>> cases = {{"/home/u/games.89y", "games"},
                                                                {"C:\\calc\\Games.89Y", "Games"},
                                                                {"my.set.9xy", "my.set"},
                                                                {"/x/abc", "abc"},
                                                                {"/x/abcd", "abcd"},
                                                                {"/x/abcde", "a"},
                                                                {"/x/dir\\name.89y", "name"}};
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(IconFileReader::databaseNameFromPath(path), name) << path.toStdString();
    }
}

// cleanup removes temp.bdd, tempN.bmp and tempN-M.bmp, and such names, ksicons.89y, ksicons.9xy or
// recovery-copy.ksr when followed by a dot and exactly six letters or digits. Other suffix lengths
// or characters, another case, temp2.bdd and the plain ksicons files stay.
TEST(ScratchFiles, CleanupDeletesOnlyTheNamesTheProgramMakes) {
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    // With the temporary names a run cut short leaves behind, the recovery copy's included.
    const QStringList ours = {
        "temp.bdd",           "temp1.bmp",          "temp12.bmp",
        "temp3-2.bmp",        "temp.bdd.AbC123",    "temp4.bmp.x1Y2z3",
        "ksicons.89y.Qw3rT5", "ksicons.9xy.0a0a0a", "recovery-copy.ksr.Zx9Qw2"};
    const QStringList theirs = {"temperature.txt",
                                "temp.txt",
                                "Temp1.bmp",
                                "temp2.bdd",
                                "games.89y",
                                "temp1.bmp.bak",
                                "ksicons.89y",
                                "ksicons.9xy",
                                "ksicons-older.89y",
                                "ksicons.txt",
                                "recovery-copy.ksr",
                                "recovery-copy.ksr.ab-cd!",
                                "recovery-copy.ksr.a b1c2",
                                "recovery-copy.ksr.12345",
                                "recovery-copy.ksr.1234567",
                                "temp.bdd.Ab_C12"};
    for (const QString& name : ours + theirs) {
        testfiles::write(dir.filePath(name), "x");
    }
    // A link of such a name goes, and what it points to stays.
    const QString victim = elsewhere.filePath("victim");
    testfiles::write(victim, "not the wizard's");
    ASSERT_TRUE(QFile::link(victim, dir.filePath("recovery-copy.ksr.Lnk123")));
    ScratchFiles::cleanup(dir.path());
    // QDir::System also lists a link whose target is gone, so a link left behind cannot go unseen.
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::System);
    QStringList expected = theirs;
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_EQ(testfiles::read(victim), "not the wizard's");
}

// restoreParked reads the signature of the parked temp2.bdd to choose ksicons.89y or ksicons.9xy,
// and falls back to ksicons-older with that extension when the name is taken. A file with an
// unknown signature stays as temp2.bdd, which cleanup then keeps.
TEST(ScratchFiles, AParkedFileGoesBackUnderItsNameWhenThatIsFree) {
    struct Case {
        const char* label;
        QByteArray content;
        QStringList present;
        QString expectedHome; // empty: stays parked
    };
    const std::vector<Case> cases = {
        {"ti89", "**TI89**rest", {}, "ksicons.89y"},
        {"ti92plus", "**TI92P*rest", {}, "ksicons.9xy"},
        {"nameTakenGoesToAFreeVisibleName", "**TI89**rest", {"ksicons.89y"}, "ksicons-older.89y"},
        {"otherTakenOnly", "**TI92P*rest", {"ksicons.89y"}, "ksicons.9xy"},
        {"unknownSignature", "something else", {}, ""},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        testfiles::write(dir.filePath("temp2.bdd"), c.content);
        for (const QString& name : c.present) {
            testfiles::write(dir.filePath(name), "present");
        }
        ScratchFiles::restoreParked(LocalFileSystem::instance(), dir.path());
        ScratchFiles::cleanup(dir.path());
        const QString home = c.expectedHome.isEmpty() ? "temp2.bdd" : c.expectedHome;
        EXPECT_EQ(testfiles::read(dir.filePath(home)), c.content) << c.label;
        if (!c.expectedHome.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(dir.filePath("temp2.bdd"))) << c.label;
        }
    }
}

// Every way "Create!" can fail after it starts touching files, provoked through the file-system
// seam: the message says what failed, and the user's files are as they were.
struct CreateFault {
    const char* label;
    friend void PrintTo(const CreateFault& c, std::ostream* os) { *os << c.label; }
    std::vector<FaultyFileSystem::Fault> faults;
    QString firstLine;
};

class CreateFaults : public DatabaseFilesTest, public testing::WithParamInterface<CreateFault> {};

// Each fault hits one file operation while games.9xy is created, with an older games.9xy, a
// ksicons.9xy to park and an older temp.bdd already present.
TEST_P(CreateFaults, ReportTheStepAndLoseNoFile) {
    files.faults = GetParam().faults;
    db.dbName = "games";
    addIcon("a", "", {{0, 0}});
    testfiles::write(at("games.9xy"), "the user's older games");
    testfiles::write(at("ksicons.9xy"), "older ksicons");
    testfiles::write(at("temp.bdd"), "older payload");
    dialogs.answers.push_back(true);

    EXPECT_EQ(create(), Outcome::Failed);
    EXPECT_TRUE(lastMessage().startsWith(GetParam().firstLine)) << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().endsWith("\nUnable to create database."));
    EXPECT_EQ(dialogs.shown.back().icon, Icon::Critical);
    EXPECT_EQ(testfiles::read(at("games.9xy")), "the user's older games");
    EXPECT_EQ(testfiles::read(at("ksicons.9xy")), "older ksicons");
    EXPECT_FALSE(QFileInfo::exists(at("temp2.bdd")));
}

// In order, the rows fail the payload write, the parking of ksicons.9xy as temp2.bdd, and the
// rename of the converter's output to games.9xy. The first line of the message names that step and
// its reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreateFaults,
    testing::Values(
        CreateFault{
            "payloadCannotBeWritten",
            {{FaultyFileSystem::Operation::WriteFile, "temp.bdd", {}, "No space left on device"}},
            "Cannot write temp.bdd: No space left on device"},
        CreateFault{"parkRenameFails",
                    {{FaultyFileSystem::Operation::RenameIfFree, "ksicons.9xy", "temp2.bdd",
                      "Permission denied"}},
                    "Cannot rename ksicons.9xy: Permission denied"},
        CreateFault{"renameToTheTargetFails",
                    {{FaultyFileSystem::Operation::Rename, "ksicons.9xy", "games.9xy",
                      "Read-only file system"}},
                    "Cannot rename ksicons.9xy to games.9xy: Read-only file system"}),
    [](const auto& row) { return row.param.label; });

// A failed payload write leaves the earlier temp.bdd's bytes in place.
TEST_F(DatabaseFilesTest, APayloadFileThatCannotBeWrittenKeepsTheOlderOne) {
    files.faults = {
        {FaultyFileSystem::Operation::WriteFile, "temp.bdd", {}, "Disk quota exceeded"}};
    db.dbName = "games";
    addIcon("a", "", {});
    testfiles::write(at("temp.bdd"), "older payload");
    EXPECT_EQ(create(), Outcome::Failed);
    EXPECT_EQ(testfiles::read(at("temp.bdd")), "older payload");
}

// A temp2.bdd from before blocks the parking, so creation stops before the converter runs and both
// files keep their bytes.
TEST_F(DatabaseFilesTest, AParkedFileInTheWayStopsBeforeTheConverterRuns) {
    installStandIn("touch ran; cp \"$3\" ksicons.9xy");
    db.dbName = "games";
    addIcon("a", "", {});
    testfiles::write(at("ksicons.9xy"), "older ksicons");
    testfiles::write(at("temp2.bdd"), "parked earlier");
    EXPECT_EQ(create(), Outcome::Failed);
    EXPECT_TRUE(lastMessage().startsWith(
        "Cannot park ksicons.9xy: an older parked file temp2.bdd is in the way"));
    EXPECT_FALSE(QFileInfo::exists(at("ran")));
    EXPECT_EQ(testfiles::read(at("ksicons.9xy")), "older ksicons");
    EXPECT_EQ(testfiles::read(at("temp2.bdd")), "parked earlier");
}

// The parked file cannot go back under its own name: it goes to a free visible name, and the
// user learns which.
TEST_F(DatabaseFilesTest, AParkedFileThatCannotGoHomeIsRestoredUnderAVisibleName) {
    struct Case {
        const char* label;
        std::vector<FaultyFileSystem::Fault> faults;
        QString endsUpAs;
    };
    const std::vector<Case> cases = {
        {"freeNameBeside",
         {{FaultyFileSystem::Operation::RenameIfFree, "temp2.bdd", "ksicons.9xy", "Busy"}},
         "ksicons-older.9xy"},
        {"nowhereElse",
         {{FaultyFileSystem::Operation::RenameIfFree, "temp2.bdd", {}, "Busy"}},
         "temp2.bdd"},
    };
    // Each case runs in a new program folder: swap hands the old folder to fresh, which removes it
    // when the iteration ends, and the database is reset.
    for (const Case& c : cases) {
        QTemporaryDir fresh;
        programDir.swap(fresh);
        installRealConverter();
        files.faults = c.faults;
        db = IconDatabase{};
        db.dbName = "games";
        addIcon("a", "", {});
        testfiles::write(at("ksicons.9xy"), "older ksicons");
        // Creation still succeeds. The message starts with the plain created line, without Done!,
        // and names the place where the parked file ended up.
        EXPECT_EQ(create(), Outcome::Created) << c.label;
        EXPECT_TRUE(lastMessage().startsWith("Database created in " + at("games.9xy") + "\n"))
            << c.label << ": " << lastMessage().toStdString();
        EXPECT_TRUE(lastMessage().contains(at(c.endsUpAs))) << c.label;
        EXPECT_EQ(testfiles::read(at(c.endsUpAs)), "older ksicons") << c.label;
        EXPECT_EQ(testfiles::read(at("games.9xy")).mid(88, 4), "kvrm") << c.label;
    }
}

TEST_F(DatabaseFilesTest, AnEmptyDatabaseNameIsRefusedBeforeAnyFileIsWritten) {
    addIcon("a", "", {});
    db.dbName = "";
    EXPECT_EQ(create(), Outcome::Refused);
    EXPECT_EQ(lastMessage(), "\"\" cannot be the name of a file.\nUnable to create database.");
    EXPECT_EQ(filesInProgramDir(), QStringList{});
}

// 900 entries make 6 + 900 × 82 = 73806 bytes. The size is refused before any of the missing
// pictures is read, so the message is about the size and not about a file.
TEST_F(DatabaseFilesTest, AnOverLimitDatabaseIsRefusedBeforeAnyPictureIsRead) {
    db.dbName = "big";
    for (int i = 0; i < 900; ++i) {
        db.addEntry("n", "", elsewhere.filePath("missing.png").toStdString());
    }
    EXPECT_EQ(create(), Outcome::Failed);
    EXPECT_TRUE(lastMessage().startsWith("The database takes 73806 bytes"))
        << lastMessage().toStdString();
}

// A folder where pictures cannot be saved: nothing is appended rather than icons without
// pictures.
TEST_F(DatabaseFilesTest, OpenInAFolderThatRefusesPicturesAppendsNothing) {
    db.dbName = "two";
    addIcon("x", "", {{1, 1}});
    ASSERT_EQ(create(), Outcome::Created);
    ASSERT_TRUE(QFile::copy(at("two.9xy"), elsewhere.filePath("two.9xy")));
    // A folder in the way of the first picture's name makes its write fail, as a read-only
    // folder would (and unlike one, also for root).
    ASSERT_TRUE(QDir(programDir.path()).mkdir("temp2.bmp"));
    testfiles::write(at("temp2.bmp/keep"), "x");
    // The target has one entry, so the first appended picture would be temp2.bmp, the folder's
    // name. The open is rejected, and the entry count stays at one.
    IconDatabase target;
    target.dbName = "target";
    target.addEntry("a", "", "a.bmp");
    EXPECT_EQ(open(target, elsewhere.filePath("two.9xy")).kind, Kind::Rejected);
    EXPECT_EQ(target.entryCount(), 1);
    EXPECT_TRUE(lastMessage().startsWith("The icon pictures cannot be saved in"))
        << lastMessage().toStdString();
    EXPECT_EQ(dialogs.shown.back().icon, Icon::Critical);
}

// The name is temp<n>.bmp for position n, or else the first temp<n>-<k>.bmp from k = 2 that no
// entry uses: with temp3, temp3-2 and temp3-3 taken, position 3 gets temp3-4.bmp.
TEST(ScratchPictureName, AvoidsNamesOtherEntriesUse) {
    EXPECT_EQ(ScratchFiles::pictureName(12, {}), "temp12.bmp");
    EXPECT_EQ(ScratchFiles::pictureName(3, {"temp1.bmp", "temp2.bmp"}), "temp3.bmp");
    EXPECT_EQ(ScratchFiles::pictureName(3, {"temp3.bmp"}), "temp3-2.bmp");
    EXPECT_EQ(ScratchFiles::pictureName(3, {"temp3.bmp", "temp3-2.bmp", "temp3-3.bmp"}),
              "temp3-4.bmp");
}

// Only lower-case temp, a number, at most one dash and number, and .bmp pass; temp0.bmp shows that
// any number counts.
TEST(ScratchPictureName, RecognisesOnlyTheNamesItMakes) {
    for (const char* name : {"temp1.bmp", "temp12.bmp", "temp3-2.bmp", "temp0.bmp"}) {
        EXPECT_TRUE(ScratchFiles::isPictureName(name)) << name;
    }
    for (const char* name : {"temp.bmp", "temp.bdd", "temperature.txt", "temp1.bmpx", "temp1-.bmp",
                             "tempa.bmp", "Temp1.bmp", "temp1-2-3.bmp", "xtemp1.bmp", ""}) {
        EXPECT_FALSE(ScratchFiles::isPictureName(name)) << name;
    }
}

// made<n>.bmp names form a family of their own and are never taken for temp pictures.
TEST(ScratchPictureName, MadePicturesHaveANameTheCleanupKnows) {
    EXPECT_EQ(ScratchFiles::madePictureName(7), "made7.bmp");
    for (const char* name : {"made1.bmp", "made12.bmp"}) {
        EXPECT_TRUE(ScratchFiles::isMadePictureName(name)) << name;
        EXPECT_FALSE(ScratchFiles::isPictureName(name)) << name;
    }
    for (const char* name : {"made.bmp", "made1.png", "made1.bmpx", "Made1.bmp", "mymade1.bmp",
                             "made1-2.bmp", "madea.bmp", "temp1.bmp", ""}) {
        EXPECT_FALSE(ScratchFiles::isMadePictureName(name)) << name;
    }
}

// Pictures are saved all or none: when a later one cannot be written, those saved before it are
// removed again, so that no icon is left without its picture or a picture without its icon.
TEST(ScratchPictures, ALaterFailureTakesBackThePicturesSavedBeforeIt) {
    QTemporaryDir dir;
    FaultyFileSystem files;
    files.faults = {{FaultyFileSystem::Operation::WriteScratchFile,
                     "temp3.bmp",
                     {},
                     "No space left on device"}};
    // The canvas writes through the faulty file system, so saving the third picture fails as the
    // fault says.
    QImageIconCanvas canvas(&files);
    const std::vector<IconEntry> entries = {
        {"a", "", "temp1.bmp", 72}, {"b", "", "temp2.bmp", 72}, {"c", "", "temp3.bmp", 72}};
    const std::vector<IconBitmap> bitmaps(entries.size(), testfiles::bitmapOf({{1, 1}}));
    const Status saved = ScratchFiles::savePictures(files, dir.path(), entries, bitmaps, canvas);
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.error().find("temp3.bmp cannot be written: No space left on device"),
              std::string::npos)
        << saved.error();
    // The two pictures saved before the failure are removed again, leaving the folder empty.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty())
        << QDir(dir.path()).entryList(QDir::Files).join(' ').toStdString();
}
