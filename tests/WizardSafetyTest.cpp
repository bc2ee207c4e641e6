// The wizard against an unlucky or hostile folder: a second wizard on the same folder, a
// converter left behind by a killed wizard, planted symlinks, FIFOs and cut-off pictures.
#include "FolderLock.h"
#include "IconCodec.h"
#include "QImageIconCanvas.h"
#include "TestFiles.h"
#include "WizardDriver.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class WizardSafety : public WizardDriver {};

} // namespace

// Two wizards on one folder used to delete each other's scratch pictures and share temp.bdd.
TEST_F(WizardSafety, ASecondWizardOnTheSameFolderTouchesNothing) {
    start();
    ASSERT_TRUE(form->ownsFolder());
    testfiles::write(at("temp3.bmp"), "the first wizard's picture");
    testfiles::write(at("temp.bdd"), "the first wizard's payload");

    FakeDialogs secondDialogs;
    auto second = std::make_unique<WizardWindow>(programDir.path(), &secondDialogs);
    EXPECT_FALSE(second->ownsFolder());
    ASSERT_EQ(secondDialogs.shown.size(), 1u);
    EXPECT_TRUE(secondDialogs.shown[0].text.startsWith("Another Database Wizard"))
        << secondDialogs.shown[0].text.toStdString();
    EXPECT_TRUE(secondDialogs.shown[0].text.contains(programDir.path()));
    second->close();
    second.reset();
    EXPECT_EQ(testfiles::read(at("temp3.bmp")), "the first wizard's picture");
    EXPECT_EQ(testfiles::read(at("temp.bdd")), "the first wizard's payload");

    // Once the first has gone, the folder is free again.
    form->close();
    form.reset();
    start();
    EXPECT_TRUE(form->ownsFolder());
    EXPECT_FALSE(QFileInfo::exists(at("temp3.bmp")));
}

// A wizard killed while the converter ran used to leave the converter writing over names the
// next run relies on.
TEST(ConverterRun, TheConverterDoesNotOutliveTheWizard) {
    QTemporaryDir dir;
    const QString pidFile = dir.filePath("converter.pid");
    const QString converter = dir.filePath("slow-converter");
    testfiles::script(converter, "echo $$ > '" + pidFile.toUtf8() + ".tmp'; mv '" +
                                     pidFile.toUtf8() + ".tmp' '" + pidFile.toUtf8() +
                                     "'; exec sleep 60");
    QProcess wizard;
    wizard.start(QStringLiteral(KSICONS_RUNNER_PROBE), {converter});
    ASSERT_TRUE(wizard.waitForStarted());
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(pidFile) && timer.elapsed() < 20000) {
        QThread::msleep(20);
    }
    const pid_t pid = testfiles::read(pidFile).trimmed().toInt();
    ASSERT_GT(pid, 0);
    ::kill(static_cast<pid_t>(wizard.processId()), SIGKILL);
    wizard.waitForFinished();
    timer.restart();
    while (::kill(pid, 0) == 0 && timer.elapsed() < 20000) {
        QThread::msleep(20);
    }
    EXPECT_NE(::kill(pid, 0), 0) << "the converter still runs after its wizard was killed";
}

// Symlinks planted in the folder after start-up used to be written through.
TEST_F(WizardSafety, ScratchFilesReplaceAPlantedSymlinkInsteadOfFollowingIt) {
    start();
    newDatabase("games", false);
    addIcon(picture("a.png", {{0, 0}}), "a", "");
    testfiles::write(pictures.filePath("victim.txt"), "not the wizard's");
    ASSERT_TRUE(QFile::link(pictures.filePath("victim.txt"), at("temp.bdd")));
    click("Command3_0");
    EXPECT_EQ(dialogs.texts().last(), "Done!\nDatabase created in " + at("games.9xy"));
    EXPECT_EQ(testfiles::read(pictures.filePath("victim.txt")), "not the wizard's");
    EXPECT_FALSE(QFileInfo(at("temp.bdd")).isSymLink());

    // Opening a file writes its pictures: a planted temp1.bmp link must not be followed either.
    ASSERT_TRUE(QFile::copy(at("games.9xy"), pictures.filePath("games.9xy")));
    form.reset();
    start();
    ASSERT_TRUE(QFile::link(pictures.filePath("victim.txt"), at("temp1.bmp")));
    dialogs.files.push_back(pictures.filePath("games.9xy"));
    click("Command1_1");
    EXPECT_EQ(visiblePage(), 2);
    EXPECT_EQ(testfiles::read(pictures.filePath("victim.txt")), "not the wizard's");
}

TEST_F(WizardSafety, OpeningAFifoOrADeviceSaysSoAtOnce) {
    const QString fifo = pictures.filePath("pipe.89y");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    start();
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        dialogs.files.push_back(path);
        click("Command1_1");
        EXPECT_EQ(visiblePage(), 0);
        EXPECT_TRUE(dialogs.texts().last().startsWith(path + "\n")) << path.toStdString();
    }
    EXPECT_TRUE(dialogs.texts().last().contains("is not a regular file"));
    EXPECT_EQ(form->database().entryCount(), 0);
}

// A BMP cut short used to give an icon of whatever memory held.
TEST(PictureFiles, ACutOffBmpIsNoPicture) {
    QTemporaryDir dir;
    const QString whole = testfiles::picture(dir.filePath("whole.bmp"), {{1, 1}});
    const QByteArray bytes = testfiles::read(whole);
    QImageIconCanvas canvas;
    ASSERT_TRUE(canvas.drawPictureFile(whole.toStdString()));
    for (const int cut :
         {60, static_cast<int>(bytes.size()) / 2, static_cast<int>(bytes.size()) - 1}) {
        const QString path = dir.filePath(QStringLiteral("cut%1.bmp").arg(cut));
        testfiles::write(path, bytes.left(cut));
        EXPECT_FALSE(encodeIcon(canvas, path.toStdString())) << cut;
    }
}

// A file parked by a killed run used to stay hidden as temp2.bdd when its name was taken.
TEST_F(WizardSafety, AParkedFileWhoseNameIsTakenComesBackVisiblyAndTheUserIsTold) {
    testfiles::write(at("temp2.bdd"), "**TI89**the user's older database");
    testfiles::write(at("ksicons.89y"), "**TI89**written since by a stray converter");
    start();
    EXPECT_EQ(testfiles::read(at("ksicons-older.89y")), "**TI89**the user's older database");
    EXPECT_EQ(testfiles::read(at("ksicons.89y")), "**TI89**written since by a stray converter");
    EXPECT_FALSE(QFileInfo::exists(at("temp2.bdd")));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains(at("ksicons-older.89y")))
        << dialogs.shown[0].text.toStdString();
}

// A FIFO in the way of the parked file's name used to hang the start-up.
TEST_F(WizardSafety, AFifoWhereAParkedFileWouldBeDoesNotHangTheStart) {
    ASSERT_EQ(mkfifo(at("temp2.bdd").toLocal8Bit().constData(), 0600), 0);
    start();
    EXPECT_EQ(visiblePage(), 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

namespace {

// How the lock stands when a wizard starts. hold() returns what keeps a lock held, if anything.
struct LockCase {
    const char* name;
    std::function<std::shared_ptr<void>(const QString& lockFile)> prepare;
    bool fileSizeLimited; // no file may grow: a full disk, to the wizard
    bool owns;
    const char* said; // the one message, with {folder}, {lock} and {pid} filled in; "" for none
};

void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.name;
}

std::shared_ptr<void> nothingHeld() {
    return {};
}

// A lock held by a process that has not written its number (yet).
std::shared_ptr<void> heldWithoutNumber(const QString& lockFile) {
    const int fd =
        ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return {};
    }
    return std::shared_ptr<void>(new int(fd), [](void* p) {
        ::close(*static_cast<int*>(p));
        delete static_cast<int*>(p);
    });
}

const LockCase kLockCases[] = {
    {"EmptyLockLeftByAPowerCut",
     [](const QString& lock) { return testfiles::write(lock, ""), nothingHeld(); }, false, true,
     ""},
    {"GarbageLock",
     [](const QString& lock) { return testfiles::write(lock, "\x01garbage\n"), nothingHeld(); },
     false, true, ""},
    {"LockOfADeadWizard",
     [](const QString& lock) { return testfiles::write(lock, "999999999\n"), nothingHeld(); },
     false, true, ""},
    {"FolderWhereTheLockGoes",
     [](const QString& lock) { return QDir().mkdir(lock), nothingHeld(); }, false, true, ""},
    {"HeldByALiveWizard",
     [](const QString& lock) {
         auto held = std::make_shared<FolderLock>(QFileInfo(lock).absolutePath());
         return held->acquire() == FolderLock::Outcome::Owned ? std::shared_ptr<void>(held)
                                                              : nothingHeld();
     },
     false, false,
     "Another Database Wizard (process {pid}) is working in {folder}: it holds {lock}.\n"
     "Close it first, or work in another folder."},
    {"HeldBeforeItsNumberIsWritten", heldWithoutNumber, false, false,
     "Another Database Wizard is working in {folder}: it holds {lock}.\n"
     "Close it first, or work in another folder."},
    {"FullFolder", [](const QString&) { return nothingHeld(); }, true, false,
     "The folder {folder} cannot be written: File too large (its lock {lock} cannot be made).\n"
     "Free some space there, or work in another folder."},
};

class WizardStartUpLock : public WizardSafety, public testing::WithParamInterface<LockCase> {};

// A stale lock (empty after a power cut, garbage, a folder) used to lock the wizard out for good
// as "Another Database Wizard (process 0)", and so did a folder that could not be written.
TEST_P(WizardStartUpLock, OnlyALiveWizardLocksTheFolderOutAndAFullFolderSaysSo) {
    const LockCase& c = GetParam();
    const QString lock = at(".ksicons-wizard.lock");
    const std::shared_ptr<void> held = c.prepare(lock);
    if (!c.owns && !c.fileSizeLimited) {
        ASSERT_TRUE(held) << "the test could not hold the lock";
    }
    testfiles::write(at("temp1.bmp"), "a scratch picture of an earlier run");

    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    void (*const oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    if (c.fileSizeLimited) {
        const rlimit none{0, before.rlim_max};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    }
    start();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(form->ownsFolder(), c.owns);
    if (c.owns) {
        EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join('\n').toStdString();
        EXPECT_TRUE(QFileInfo(lock).isFile());
        EXPECT_EQ(testfiles::read(lock), QByteArray::number(getpid()) + "\n");
        EXPECT_FALSE(QFileInfo::exists(at("temp1.bmp"))) << "cleaned up as its owner";
        form.reset();
        EXPECT_FALSE(QFileInfo::exists(lock)) << "given up with the window";
        return;
    }
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const QString said = QString::fromUtf8(c.said)
                             .replace("{folder}", programDir.path())
                             .replace("{lock}", lock)
                             .replace("{pid}", QString::number(getpid()));
    EXPECT_EQ(dialogs.shown[0].text, said);
    EXPECT_EQ(dialogs.shown[0].icon, UserDialogs::Icon::Critical);
    EXPECT_EQ(testfiles::read(at("temp1.bmp")), "a scratch picture of an earlier run");
}

INSTANTIATE_TEST_SUITE_P(Cases, WizardStartUpLock, testing::ValuesIn(kLockCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Every file under dir, relative to it, the private folder's included, sorted.
QStringList filesUnder(const QString& dir) {
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << QDir(dir).relativeFilePath(it.next());
    }
    files.sort();
    return files;
}

// Installed, the wizard used to keep temp.bdd and temp<N>.bmp among the user's documents, park
// the user's own ksicons.89y there, and delete a user's temp1.bmp at start-up.
TEST_F(WizardSafety, ScratchFilesNoLongerLandAmongTheUsersDocuments) {
    const QString scratch = at(".ksicons");
    ASSERT_TRUE(QDir().mkdir(scratch));
    testfiles::write(at("temp1.bmp"), "the user's own picture");
    testfiles::write(at("made1.bmp"), "the user's own picture too");
    testfiles::write(at("temp.bdd"), "the user's own file");
    testfiles::write(at("ksicons.89y"), "**TI89**the user's own database");
    testfiles::write(QDir(scratch).filePath("temp7.bmp"), "left by an earlier run");
    testfiles::write(QDir(scratch).filePath("made2.bmp"), "drawn in an earlier run");
    const QStringList usersFiles =
        filesUnder(programDir.path()).filter(QRegularExpression("^[^.]"));

    form = std::make_unique<WizardWindow>(programDir.path(), &dialogs, QString(), scratch);
    ASSERT_TRUE(form->ownsFolder());
    EXPECT_FALSE(QFileInfo::exists(QDir(scratch).filePath("temp7.bmp")));
    EXPECT_FALSE(QFileInfo::exists(QDir(scratch).filePath("made2.bmp")));
    EXPECT_TRUE(QFileInfo(QDir(scratch).filePath(".ksicons-wizard.lock")).isFile());
    EXPECT_FALSE(QFileInfo::exists(at(".ksicons-wizard.lock")));

    dialogs.files.push_back(calcFileOf("three.89y", 3, TargetModel::Ti89));
    click("Command1_1");
    ASSERT_EQ(visiblePage(), 2) << dialogs.texts().join('\n').toStdString();
    addIcon(picture("a.png", {{0, 0}}), "a", "");
    click("Command3_0");
    ASSERT_TRUE(
        dialogs.texts().last().startsWith("Done!\nDatabase created in " + at("three.89y") + '\n'));
    ASSERT_TRUE(testfiles::readCalcFile(at("three.89y")));

    QStringList expected = usersFiles;
    expected << "three.89y";
    expected.sort();
    EXPECT_EQ(filesUnder(programDir.path()).filter(QRegularExpression("^[^.]")), expected);
    EXPECT_EQ(testfiles::read(at("ksicons.89y")), "**TI89**the user's own database")
        << "never parked";
    EXPECT_TRUE(QFileInfo::exists(QDir(scratch).filePath("temp3.bmp")));

    form->close();
    form.reset();
    EXPECT_EQ(filesUnder(programDir.path()).filter(QRegularExpression("^[^.]")), expected);
    EXPECT_EQ(testfiles::read(at("temp1.bmp")), "the user's own picture");
    EXPECT_EQ(testfiles::read(at("made1.bmp")), "the user's own picture too");
    EXPECT_EQ(testfiles::read(at("temp.bdd")), "the user's own file");
    EXPECT_EQ(filesUnder(scratch), QStringList()) << "the scratch files go with the wizard";
}

// The real wizard, started in a situation that shows a box before its window.
struct BoxCase {
    const char* name;
    int signal;
    const char* box; // "folder", "lock" or "file"
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class WizardProgram : public testing::TestWithParam<BoxCase> {};

// Whether pid runs the wizard (not the shell before its exec) with its handler for sig in
// place, from the kernel's own account.
bool catches(qint64 pid, int sig) {
    if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() !=
        QFileInfo(QStringLiteral(KSICONS_WIZARD)).canonicalFilePath()) {
        return false;
    }
    const QByteArray status = testfiles::read(QStringLiteral("/proc/%1/status").arg(pid));
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith("SigCgt:")) {
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (sig - 1)) & 1u;
        }
    }
    return false;
}

// While a start-up box was shown, SIGTERM and SIGINT used to be ignored.
TEST_P(WizardProgram, StartUpBoxesNoLongerIgnoreSigtermAndSigint) {
    const BoxCase& c = GetParam();
    QTemporaryDir home;
    const QString folder = home.filePath("db");
    std::unique_ptr<FolderLock> held;
    QString folderArgument = folder;
    if (std::string(c.box) == "folder") {
        testfiles::write(home.filePath("plain"), "");
        folderArgument = home.filePath("plain/db"); // under a file: it cannot be created
    } else if (std::string(c.box) == "lock") {
        ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath(".ksicons")));
        held = std::make_unique<FolderLock>(QDir(folder).filePath(".ksicons"));
        ASSERT_EQ(held->acquire(), FolderLock::Outcome::Owned);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess wizard;
    wizard.setProcessEnvironment(env);
    wizard.setWorkingDirectory(home.path());
    // A file name that is not UTF-8, for the box that says it cannot be read: bytes that only a
    // shell passes as they are.
    const QString file = std::string(c.box) == "file" ? "\"$(printf '\\377.89y')\"" : "";
    wizard.start("/bin/sh", {"-c", "exec \"$0\" --folder \"$1\" " + file,
                             QStringLiteral(KSICONS_WIZARD), folderArgument});
    ASSERT_TRUE(wizard.waitForStarted());
    const QDeadlineTimer ready(std::chrono::seconds(60));
    while (!catches(wizard.processId(), c.signal) && !ready.hasExpired() &&
           wizard.state() == QProcess::Running) {
        wizard.waitForFinished(10);
    }
    ASSERT_TRUE(catches(wizard.processId(), c.signal)) << "never started";
    ::kill(static_cast<pid_t>(wizard.processId()), c.signal);
    // Bounded only so that a wizard that ignores the signal fails the test instead of hanging.
    const bool ended = wizard.waitForFinished(60000);
    if (!ended) {
        wizard.kill();
        wizard.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the signal was ignored";
    // Ended by the very signal, as a shell sees it (143, 130), once the box is gone.
    EXPECT_EQ(wizard.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(wizard.exitCode(), c.signal) << wizard.readAllStandardError().toStdString();
    if (std::string(c.box) == "file") {
        EXPECT_EQ(filesUnder(folder), QStringList()) << "cleaned up as on a later signal";
    }
}

const BoxCase kBoxCases[] = {
    {"CannotCreateTheFolderSigterm", SIGTERM, "folder"},
    {"AnotherWizardSigint", SIGINT, "lock"},
    {"AnotherWizardSigterm", SIGTERM, "lock"},
    {"FileCannotBeReadSigterm", SIGTERM, "file"},
};

INSTANTIATE_TEST_SUITE_P(Boxes, WizardProgram, testing::ValuesIn(kBoxCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Qt turned a --folder that is not UTF-8 into U+FFFD and worked in another folder.
TEST(WizardCommandLine, AFolderNameThatIsNotUtf8IsAUsageErrorNotAnotherFolder) {
    for (const char* form : {"--folder \"$(printf '\\377\\376')\"",
                             "--folder=\"$(printf 'a\\377')\"", "-folder \"$(printf '\\300')\""}) {
        QTemporaryDir cwd;
        const testfiles::ProcessRun r = testfiles::runProgram(
            "/bin/sh",
            {"-c", QStringLiteral("exec \"$0\" ") + form, QStringLiteral(KSICONS_WIZARD)},
            cwd.path());
        EXPECT_EQ(r.exitCode, 2) << form;
        EXPECT_EQ(r.err, "ksicons-wizard: the --folder name is not valid UTF-8; rename the "
                         "folder or choose another one\n")
            << form;
        EXPECT_EQ(QDir(cwd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList())
            << "no folder made under another name";
    }
}

} // namespace
