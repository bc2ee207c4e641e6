// The recovery copy: changes that "Create!" has not written survive a crash, a kill or a signal,
// and come back at the next start on request; and the close question that offers the way out.
#include "FolderLock.h"
#include "IconCodec.h"
#include "QImageIconCanvas.h"
#include "QtStrings.h"
#include "RecoveryCopy.h"
#include "TestFiles.h"
#include "WizardDriver.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QTest>

#include <csignal>
#include <functional>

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

    testfiles::write(copy(), "KSRECOV1 but nothing after");
    start();
    EXPECT_EQ(dialogs.recoveryQuestions.size(), 1) << "a damaged copy is not offered";
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(dialogs.texts().last().startsWith("The copy of the database the last run left, " +
                                                  copy() + ", cannot be read: is damaged"))
        << dialogs.texts().last().toStdString();
    EXPECT_FALSE(copyExists());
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
    QTemporaryDir scratchHome;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", scratchHome.filePath(".config"));
    env.insert("TMPDIR", scratchHome.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess child;
    child.setProcessEnvironment(env);
    QStringList arguments{programDir.path()};
    if (e.atTheDoneBox) {
        arguments << "create";
    }
    child.start(QStringLiteral(KSICONS_WIZARD_CHILD), arguments);
    ASSERT_TRUE(child.waitForStarted());
    const QByteArray awaited = e.atTheDoneBox ? "done\n" : "changed\n";
    QByteArray said;
    const QDeadlineTimer deadline(std::chrono::seconds(60));
    while (!said.contains(awaited) && !deadline.hasExpired() &&
           child.state() == QProcess::Running) {
        child.waitForReadyRead(20);
        said += child.readAllStandardOutput();
    }
    ASSERT_TRUE(said.contains(awaited)) << child.readAllStandardError().toStdString();
    if (e.signal == SIGKILL) {
        // Nothing runs at a kill: the copy must be on disk already.
        ASSERT_TRUE(waitFor([&] { return copyExists(); })) << "no copy within the wait";
    }
    ::kill(static_cast<pid_t>(child.processId()), e.signal);
    const bool ended = child.waitForFinished(60000);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the signal waited for a click";
    if (e.signal != SIGKILL) {
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    }
    if (e.signal != SIGKILL) {
        EXPECT_FALSE(QFileInfo::exists(at(FolderLock::kFileName))) << "the lock was kept";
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
