// The recovery copy: changes that "Create!" has not written survive a crash, a kill or a signal,
// and come back at the next start on request; and the close question that offers the way out.
#include "FolderLock.h"
#include "IconCodec.h"
#include "Payload.h"
#include "QImageIconCanvas.h"
#include "QtStrings.h"
#include "QuitSignals.h"
#include "RecoveryCopy.h"
#include "TestFiles.h"
#include "WizardDriver.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

// Waits, events flowing, until done holds; bounded only so that a fault fails the test.
bool waitFor(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(std::chrono::seconds(30));
    while (!done() && !deadline.hasExpired()) {
        QTest::qWait(10);
    }
    return done();
}

class WizardRecovery : public WizardDriver {
public:
    QString copy() const { return RecoveryCopy::filePath(programDir.path()); }
    bool copyExists() const { return QFileInfo::exists(copy()); }
    // The pixels of entry k's picture, as Create! would read them.
    IconBitmap pixelsOf(int k) {
        QImageIconCanvas canvas;
        const QString file = toQString(form->database().entry(k).iconFile);
        const Result<IconBitmap> bitmap =
            encodeIcon(canvas, toStdString(QDir(programDir.path()).absoluteFilePath(file)));
        EXPECT_TRUE(bitmap) << k;
        return bitmap ? *bitmap : IconBitmap{};
    }
    // Starts the child program on the folder and waits until it says awaited.
    void startChild(QProcess& child, const QStringList& more, const QByteArray& awaited) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        env.insert("TMPDIR", home.path());
        env.insert("XDG_RUNTIME_DIR", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        child.start(QStringLiteral(KSICONS_WIZARD_CHILD), QStringList{programDir.path()} + more);
        ASSERT_TRUE(child.waitForStarted());
        QByteArray said;
        const QDeadlineTimer deadline(std::chrono::seconds(60));
        while (!said.contains(awaited) && !deadline.hasExpired() &&
               child.state() == QProcess::Running) {
            child.waitForReadyRead(20);
            said += child.readAllStandardOutput();
        }
        ASSERT_TRUE(said.contains(awaited)) << child.readAllStandardError().toStdString();
    }
    // Waits for the child to end; a child that does not is killed, and the test fails.
    static void expectEnded(QProcess& child) {
        const bool ended = child.waitForFinished(60000);
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        ASSERT_TRUE(ended) << "the child did not end";
    }
    // Whether the child ended as the signal's default action ends a process, as a shell sees
    // it (128 + the signal).
    static bool diedBy(const QProcess& child, int signal) {
        return child.exitStatus() == QProcess::CrashExit && child.exitCode() == signal;
    }

    QTemporaryDir home; // the child's own settings and temporary files

    // What the child program makes: a TI-89 database "games" of two icons.
    void expectTheChildsDatabase() {
        const IconDatabase& db = form->database();
        EXPECT_EQ(db.dbName, "games");
        EXPECT_EQ(db.targetModel, TargetModel::Ti89);
        ASSERT_EQ(db.entryCount(), 2);
        EXPECT_EQ(db.entry(1).name, "a");
        EXPECT_EQ(db.entry(1).comment, "first");
        EXPECT_EQ(db.entry(2).name, "b");
        EXPECT_EQ(db.entry(2).comment, "");
        EXPECT_EQ(pixelsOf(1), testfiles::bitmapOf({{0, 0}, {5, 3}}));
        EXPECT_EQ(pixelsOf(2), testfiles::bitmapOf({{21, 21}}));
    }
};

} // namespace

TEST(RecoveryCopyBytes, ADatabaseComesBackWholeAndADamagedCopyIsRefused) {
    RecoveryCopy::Snapshot snapshot;
    snapshot.name = "t\xe9st";
    snapshot.model = TargetModel::Ti89;
    snapshot.entries = {{"one", "a comment", "", 0}, {"two", "", "", 0}};
    const std::vector<IconBitmap> bitmaps = {testfiles::bitmapOf({{1, 2}}),
                                             testfiles::bitmapOf({{21, 0}, {0, 21}})};
    const std::vector<std::uint8_t> bytes = RecoveryCopy::encode(snapshot, bitmaps);
    const Result<RecoveryCopy::Recovered> back = RecoveryCopy::decode(bytes);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->name, snapshot.name);
    EXPECT_EQ(back->model, TargetModel::Ti89);
    ASSERT_EQ(back->records.size(), 2u);
    EXPECT_EQ(back->records[0].name, "one");
    EXPECT_EQ(back->records[0].comment, "a comment");
    EXPECT_EQ(back->records[0].bitmap, bitmaps[0]);
    EXPECT_EQ(back->records[1].bitmap, bitmaps[1]);

    const struct {
        const char* label;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    } damages[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"another magic", [](auto& b) { b[0] = 'X'; }},
        {"an unknown model", [](auto& b) { b[8] = 7; }},
        {"a name longer than the file", [](auto& b) { b[9] = 0xFF; }},
        {"cut in a record", [](auto& b) { b.resize(b.size() - 30); }},
    };
    for (const auto& d : damages) {
        std::vector<std::uint8_t> damaged = bytes;
        d.damage(damaged);
        EXPECT_FALSE(RecoveryCopy::decode(damaged)) << d.label;
    }
}

// A copy is held to what a database file could hold: a name a file can have, entries a
// calculator file holds, nothing after the last one. The writer never makes a copy the reader
// refuses: a name no file can have is left out, and the icons come back without it.
TEST(RecoveryCopyBytes, ACopyWithImpossibleNamesOrEntriesIsDamaged) {
    RecoveryCopy::Snapshot snapshot;
    snapshot.name = "games";
    snapshot.entries = {{"one", "a comment", "", 0}};
    const std::vector<IconBitmap> bitmaps = {testfiles::bitmapOf({{1, 2}})};
    const std::vector<std::uint8_t> bytes = RecoveryCopy::encode(snapshot, bitmaps);
    const std::size_t payloadAt = 11 + snapshot.name.size();
    // The copy with another name, however long, spliced in before the payload.
    const auto named = [&](const std::string& name) {
        std::vector<std::uint8_t> b(bytes.begin(), bytes.begin() + 9);
        const std::size_t length = std::min<std::size_t>(name.size(), 0xFFFF);
        b.push_back(static_cast<std::uint8_t>(length >> 8));
        b.push_back(static_cast<std::uint8_t>(length & 0xFF));
        b.insert(b.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length));
        b.insert(b.end(), bytes.begin() + static_cast<std::ptrdiff_t>(payloadAt), bytes.end());
        return b;
    };
    const struct {
        const char* label;
        std::string name;
        bool kept;
    } names[] = {
        {"a path that climbs out, a zero byte, a line feed", std::string("../../x\0\n/", 11),
         false},
        {"65,535 characters", std::string(0xFFFF, 'a'), false},
        {"a separator", "a/b", false},
        {"dot", ".", false},
        {"dot dot", "..", false},
        {"one byte too long for a file name with its extension", std::string(252, 'a'), false},
        {"the longest a file name takes", std::string(251, 'a'), true},
        {"none yet", "", true},
        {"Latin-1 bytes and a blank", "caf\xe9 games", true},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.label);
        const Result<RecoveryCopy::Recovered> read = RecoveryCopy::decode(named(n.name));
        ASSERT_EQ(bool(read), n.kept);
        if (read) {
            EXPECT_EQ(read->name, n.name);
            ASSERT_EQ(read->records.size(), 1u);
            EXPECT_EQ(read->records[0].comment, "a comment");
        } else {
            EXPECT_EQ(read.error(), "is damaged: its database name cannot be the name of a file");
        }
        RecoveryCopy::Snapshot typed = snapshot;
        typed.name = n.name;
        const Result<RecoveryCopy::Recovered> written =
            RecoveryCopy::decode(RecoveryCopy::encode(typed, bitmaps));
        ASSERT_TRUE(written) << written.error();
        EXPECT_EQ(written->name, n.kept ? n.name : "");
        EXPECT_EQ(written->records.size(), 1u);
    }

    // A comment longer than a calculator file holds, and bytes after the last icon.
    RecoveryCopy::Snapshot longComment = snapshot;
    longComment.entries[0].comment = std::string(65460, 'c');
    const Result<RecoveryCopy::Recovered> tooLong =
        RecoveryCopy::decode(RecoveryCopy::encode(longComment, bitmaps));
    ASSERT_FALSE(tooLong);
    EXPECT_EQ(tooLong.error(),
              "is damaged: an icon's comment is longer than a calculator file holds");
    std::vector<std::uint8_t> trailing = bytes;
    trailing.push_back(0);
    const Result<RecoveryCopy::Recovered> after = RecoveryCopy::decode(trailing);
    ASSERT_FALSE(after);
    EXPECT_EQ(after.error(), "is damaged: it goes on after its last icon");
}

// Every change is in the copy within a second; going back to what is written removes it, and so
// does Create!.
TEST_F(WizardRecovery, TheCopyFollowsTheChangesThatCreateHasNotWritten) {
    start();
    EXPECT_FALSE(copyExists());
    newDatabase("games", false);
    addIcon(picture("a.png", {{3, 3}}), "a", "");
    ASSERT_TRUE(waitFor([&] { return copyExists(); })) << "no copy after a change";
    form->undoStack().undo();
    EXPECT_TRUE(waitFor([&] { return !copyExists(); })) << "the copy outlived the changes";
    form->undoStack().redo();
    ASSERT_TRUE(waitFor([&] { return copyExists(); }));
    // Modified later, the copy holds the new pixels, read from the new picture.
    addIcon(picture("b.png", {{7, 7}}), "b", "");
    ASSERT_TRUE(waitFor([&] {
        const Result<RecoveryCopy::Recovered> copied = RecoveryCopy::read(programDir.path());
        return copied && copied->records.size() == 2 &&
               copied->records[1].bitmap == testfiles::bitmapOf({{7, 7}});
    }));
    click("Command3_0");
    EXPECT_EQ(dialogs.texts().last(), "Done!\nDatabase created in " + at("games.9xy"));
    EXPECT_TRUE(waitFor([&] { return !copyExists(); })) << "Create! wrote the changes";
}

// The close question names the way out: create and close, close without creating, or stay.
TEST_F(WizardRecovery, TheCloseQuestionCreatesClosesOrStays) {
    using Closing = UserDialogs::ClosingDatabase;
    const struct {
        const char* label;
        Closing answer;
        bool closed;
        bool fileWritten;
        bool copyKept;
    } cases[] = {
        {"Create! and close", Closing::CreateAndClose, true, true, false},
        {"Close without creating", Closing::CloseWithoutCreating, true, false, false},
        {"Cancel", Closing::Cancel, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QFile::remove(at("games.9xy"));
        start();
        newDatabase("games", false);
        addIcon(picture("a.png", {{3, 3}}), "a", "");
        ASSERT_TRUE(waitFor([&] { return copyExists(); }));
        form->show();
        dialogs.closingDatabaseAnswers = {c.answer};
        EXPECT_EQ(form->close(), c.closed);
        EXPECT_EQ(dialogs.closingDatabaseQuestions.last(),
                  "The database has changes that \"Create!\" has not written yet.");
        EXPECT_EQ(QFileInfo::exists(at("games.9xy")), c.fileWritten);
        EXPECT_EQ(copyExists(), c.copyKept);
        EXPECT_EQ(form->isVisible(), !c.closed);
        form.reset();
        QFile::remove(copy());
    }
}

TEST_F(WizardRecovery, ADiscardedOrDamagedCopyIsRemovedAndTheStartIsEmpty) {
    start();
    newDatabase("games", false);
    addIcon(picture("a.png", {{3, 3}}), "a", "");
    ASSERT_TRUE(waitFor([&] { return copyExists(); }));
    form.reset(); // as a crash leaves it

    dialogs.recoveryAnswers = {UserDialogs::Recovery::Discard};
    start();
    ASSERT_EQ(dialogs.recoveryQuestions.size(), 1);
    EXPECT_EQ(dialogs.recoveryQuestions.front(),
              "The last run in this folder ended before \"Create!\" wrote its changes to the "
              "database \"games\" (one icon).\nRestore that database as it was, or discard the "
              "changes?");
    EXPECT_FALSE(copyExists());
    EXPECT_EQ(form->database().entryCount(), 0);
    EXPECT_EQ(visiblePage(), 0);
    form.reset();

    // Cut short, or naming the database as no file can be named: said, never offered.
    QByteArray impossible = "KSRECOV1";
    impossible += char(92);
    impossible += QByteArray::fromHex("000b");
    impossible += QByteArray("../../x\0\n/", 11);
    const std::vector<std::uint8_t> payload =
        writePayload(IconDatabase{}, std::vector<IconBitmap>{});
    impossible += QByteArray(reinterpret_cast<const char*>(payload.data()),
                             static_cast<qsizetype>(payload.size()));
    QByteArray endless = "KSRECOV1";
    endless += char(92);
    endless += QByteArray::fromHex("ffff");
    endless += QByteArray(0xFFFF, 'a');
    endless += QByteArray(reinterpret_cast<const char*>(payload.data()),
                          static_cast<qsizetype>(payload.size()));
    for (const QByteArray& damaged :
         {QByteArray("KSRECOV1 but nothing after"), impossible, endless}) {
        SCOPED_TRACE(damaged.left(20).toStdString());
        dialogs.recoveryQuestions.clear();
        testfiles::write(copy(), damaged);
        start();
        EXPECT_TRUE(dialogs.recoveryQuestions.isEmpty()) << "a damaged copy is not offered";
        ASSERT_FALSE(dialogs.texts().isEmpty());
        EXPECT_TRUE(
            dialogs.texts().last().startsWith("The copy of the database the last run left, " +
                                              copy() + ", cannot be read: is damaged"))
            << dialogs.texts().last().toStdString();
        EXPECT_FALSE(copyExists());
        EXPECT_EQ(form->database().entryCount(), 0);
        EXPECT_EQ(form->database().dbName, "");
        form.reset();
    }
}

// A kill in the middle of writing the copy leaves its temporary: the next start removes it and
// offers the older copy, which stayed whole.
TEST_F(WizardRecovery, TheStartUpRemovesTheTemporaryOfACopyCutShort) {
    start();
    newDatabase("games", false);
    addIcon(picture("a.png", {{3, 3}}), "a", "");
    ASSERT_TRUE(waitFor([&] { return copyExists(); }));
    form.reset();
    const QString temporary = copy() + ".Ab12Cd";
    testfiles::write(temporary, "KSRECOV1\x5c half written");
    dialogs.recoveryAnswers = {UserDialogs::Recovery::Restore};
    start();
    EXPECT_FALSE(QFileInfo::exists(temporary));
    ASSERT_EQ(dialogs.recoveryQuestions.size(), 1);
    EXPECT_EQ(form->database().entryCount(), 1);
}

// The folder lock keeps a second wizard away from the first one's copy.
TEST_F(WizardRecovery, ASecondWizardOnTheFolderLeavesTheFirstsCopyAlone) {
    start();
    newDatabase("games", false);
    addIcon(picture("a.png", {{3, 3}}), "a", "");
    ASSERT_TRUE(waitFor([&] { return copyExists(); }));
    const QByteArray firsts = testfiles::read(copy());
    FakeDialogs secondDialogs;
    secondDialogs.recoveryAnswers = {UserDialogs::Recovery::Discard};
    auto second = std::make_unique<WizardWindow>(programDir.path(), &secondDialogs);
    EXPECT_FALSE(second->ownsFolder());
    EXPECT_TRUE(secondDialogs.recoveryQuestions.isEmpty());
    second->close();
    second.reset();
    EXPECT_EQ(testfiles::read(copy()), firsts);
}

// The wizard in a process of its own, ended by a signal or killed while it has unwritten
// changes: the next start offers the database back, whole, even with its pictures gone.
struct Ending {
    const char* name;
    int signal;
    bool atTheDoneBox; // Create! has written the changes; its box is up
};

class WizardEnding : public WizardRecovery, public testing::WithParamInterface<Ending> {};

TEST_P(WizardEnding, NothingUnwrittenIsLostAndNoSignalWaitsForAClick) {
    const Ending& e = GetParam();
    QProcess child;
    startChild(child, e.atTheDoneBox ? QStringList{"create"} : QStringList{},
               e.atTheDoneBox ? "done\n" : "changed\n");
    if (HasFatalFailure()) {
        return;
    }
    if (e.signal == SIGKILL) {
        // Nothing runs at a kill: the copy must be on disk already.
        ASSERT_TRUE(waitFor([&] { return copyExists(); })) << "no copy within the wait";
    }
    ::kill(static_cast<pid_t>(child.processId()), e.signal);
    expectEnded(child);
    if (HasFatalFailure()) {
        return;
    }
    // Cleaned up, then ended by the very signal, so that a shell sees 143 or 130.
    EXPECT_TRUE(diedBy(child, e.signal)) << child.exitStatus() << " " << child.exitCode() << " "
                                         << child.readAllStandardError().toStdString();
    if (e.signal != SIGKILL) {
        EXPECT_FALSE(QFileInfo::exists(at(FolderLock::kFileName))) << "the lock was kept";
        EXPECT_FALSE(child.readAllStandardError().contains("ksicons-wizard:"));
    }

    if (e.atTheDoneBox) {
        EXPECT_TRUE(QFileInfo::exists(at("games.89y")));
        EXPECT_FALSE(copyExists()) << "the written changes were taken for unwritten ones";
        start();
        EXPECT_TRUE(dialogs.recoveryQuestions.isEmpty());
        return;
    }
    ASSERT_TRUE(copyExists());
    // The pictures the icons came from are gone: the copy holds their pixels.
    ASSERT_TRUE(QDir(programDir.filePath("pictures")).removeRecursively());
    dialogs.recoveryAnswers = {UserDialogs::Recovery::Restore};
    start();
    ASSERT_EQ(dialogs.recoveryQuestions.size(), 1);
    expectTheChildsDatabase();
    EXPECT_EQ(visiblePage(), 2);
    EXPECT_TRUE(form->hasUnsavedChanges()) << "the restored changes are still unwritten";

    // The restore is one change: undone, the database of a new start.
    form->undoStack().undo();
    EXPECT_EQ(form->database().entryCount(), 0);
    form->undoStack().redo();
    expectTheChildsDatabase();
    click("Command3_0");
    EXPECT_TRUE(QFileInfo::exists(at("games.89y")));
    EXPECT_TRUE(waitFor([&] { return !copyExists(); }));
}

const Ending kEndings[] = {
    {"KilledWithSigkill", SIGKILL, false},
    {"Sigterm", SIGTERM, false},
    {"Sigint", SIGINT, false},
    {"SigtermAtTheDoneBox", SIGTERM, true},
    {"SigintAtTheDoneBox", SIGINT, true},
};

INSTANTIATE_TEST_SUITE_P(Endings, WizardEnding, testing::ValuesIn(kEndings),
                         [](const auto& row) { return std::string(row.param.name); });

namespace {

// Whether the process is gone: no longer there, or dead and waiting to be reaped.
bool processGone(pid_t pid) {
    if (::kill(pid, 0) != 0) {
        return true;
    }
    const QByteArray stat = testfiles::read(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype close = stat.lastIndexOf(')');
    return close < 0 || stat.mid(close + 2, 1) == "Z";
}

} // namespace

// A signal while the converter runs used to wait for the converter (the window was blocked in
// it), and then put its file over the older one after it was told to end. Now the converter is
// killed, the older file stays, the changes go to the copy and the signal ends the wizard.
TEST_F(WizardRecovery, ASignalWhileTheConverterRunsStopsItAndKeepsTheOlderFile) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        QTemporaryDir converterDir;
        const QString pidFile = converterDir.filePath("converter.pid");
        // Says it started, then takes its time before doing the real converter's work.
        const QString converter = converterDir.filePath("slow-converter");
        testfiles::script(converter, "echo $$ > '" + pidFile.toUtf8() + ".tmp'; mv '" +
                                         pidFile.toUtf8() + ".tmp' '" + pidFile.toUtf8() +
                                         "'; sleep 10; exec '" KSICONS_CONVERTER "' \"$@\"");
        testfiles::write(at("games.89y"), "the user's older games");
        // Parked while the converter runs, since the converter writes under this name.
        testfiles::write(at("ksicons.89y"), "**TI89**the user's own ksicons");
        QProcess child;
        startChild(child, {"create", converter}, "changed\n");
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(pidFile); }))
            << "the converter never started";
        const auto converterPid = static_cast<pid_t>(testfiles::read(pidFile).trimmed().toInt());
        ASSERT_GT(converterPid, 0);
        ::kill(static_cast<pid_t>(child.processId()), signal);
        expectEnded(child);
        if (HasFatalFailure()) {
            return;
        }
        EXPECT_TRUE(diedBy(child, signal)) << child.readAllStandardError().toStdString();
        EXPECT_TRUE(waitFor([&] { return processGone(converterPid); }))
            << "the converter outlived the wizard";
        EXPECT_EQ(testfiles::read(at("games.89y")), "the user's older games");
        EXPECT_EQ(testfiles::read(at("ksicons.89y")), "**TI89**the user's own ksicons")
            << "the parked file did not go back";
        EXPECT_FALSE(QFileInfo::exists(at("temp2.bdd")));
        EXPECT_FALSE(QFileInfo::exists(at(FolderLock::kFileName)));

        ASSERT_TRUE(copyExists()) << "the changes Create! did not write are lost";
        dialogs.recoveryAnswers = {UserDialogs::Recovery::Restore};
        dialogs.recoveryQuestions.clear();
        start();
        ASSERT_EQ(dialogs.recoveryQuestions.size(), 1);
        expectTheChildsDatabase();
        form.reset();
        QFile::remove(copy());
    }
}

// A handler that changed errno would hand the code it interrupted another error than its own:
// here the pipe it writes to is full, so its write fails.
TEST(QuitSignalHandler, LeavesErrnoAsItFoundIt) {
    EXPECT_EXIT(
        {
            QuitSignals::catchThem();
            for (int i = 0; i < (1 << 17); ++i) {
                ::raise(SIGTERM); // nobody reads the pipe: it fills up
            }
            errno = EDOM;
            ::raise(SIGTERM);
            std::_Exit(errno == EDOM ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The last write of the copy, at a signal or at the end of a session, used to fail without a
// word: now it is said on standard error and the status is not a success.
TEST_F(WizardRecovery, ACopyThatCannotBeWrittenAtTheEndIsSaid) {
    const struct {
        const char* label;
        QStringList arguments;
        std::function<void(QProcess&)> end;
        std::function<bool(const QProcess&)> endedAsExpected;
    } cases[] = {
        {"SIGTERM",
         {},
         [](QProcess& child) { ::kill(static_cast<pid_t>(child.processId()), SIGTERM); },
         [](const QProcess& child) { return diedBy(child, SIGTERM); }},
        {"the session's end",
         {"quit"},
         [](QProcess& child) { child.write("quit\n"); },
         [](const QProcess& child) {
             return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 1;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QProcess child;
        startChild(child, c.arguments, "changed\n");
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(waitFor([&] { return copyExists(); }));
        // From now on no file of the child can grow: the copy's last write fails.
        const rlimit none{0, RLIM_INFINITY};
        ASSERT_EQ(prlimit(static_cast<pid_t>(child.processId()), RLIMIT_FSIZE, &none, nullptr), 0);
        c.end(child);
        expectEnded(child);
        if (HasFatalFailure()) {
            return;
        }
        const QByteArray said = child.readAllStandardError();
        EXPECT_TRUE(c.endedAsExpected(child))
            << child.exitStatus() << " " << child.exitCode() << " " << said.toStdString();
        // A line of its own, whatever else the child said.
        EXPECT_TRUE(("\n" + said)
                        .contains("\nksicons-wizard: The changes \"Create!\" has not written are "
                                  "lost: the copy that would keep them cannot be written to " +
                                  copy().toUtf8() + ": File too large.\n"))
            << said.toStdString();
        QFile::remove(copy());
    }
}
