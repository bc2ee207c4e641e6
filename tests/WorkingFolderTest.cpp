/*
 * Tests cover four things in WorkingFolder: how it chooses the folder the wizard works in, and the
 * scratch folder inside it, from a Situation; how it finds the converter program; how makeReady
 * creates and checks those folders; and how it refuses a scratch folder that another user planted.
 * Tree builds a small file system in a temporary directory, and gtest parameterized tables turn
 * each row into its own named test. asOrdinaryUser forks a child that drops root, so permission
 * checks still fail as expected when the suite runs as root. The planted-folder tests then check
 * that neither cleanup nor the folder lock changed any file.
 */
#include "WorkingFolder.h"

#include "FolderLock.h"
#include "ScratchFiles.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The marker is relative to the program folder. From usr/bin it reaches
// usr/share/applications/..., which Tree creates, and likewise from opt/ks/bin; build/bin and
// copy/bin have no such file, so they count as not installed.
const QString kMarker = QStringLiteral("../share/applications/io.github.ksicons.Wizard.desktop");

// A small file system: a build folder, the install's bin dir (also reached through a link, as
// /bin is /usr/bin), a tree installed with another prefix, a plain copy of the build output, and
// a home with its documents folder.
class Tree {
public:
    // The temporary directory and the whole tree under it are removed when Tree is destroyed.
    QTemporaryDir root;

    Tree() {
        for (const char* dir : {"build/bin", "usr/bin", "usr/share/applications", "opt/ks/bin",
                                "opt/ks/share/applications", "copy/bin", "home/Documents"}) {
            QDir(root.path()).mkpath(QString::fromLatin1(dir));
        }
        testfiles::write(at("usr/share/applications/io.github.ksicons.Wizard.desktop"), "");
        testfiles::write(at("opt/ks/share/applications/io.github.ksicons.Wizard.desktop"), "");
        // bin is a link to usr/bin, so the InstalledBinDirThroughLink row reaches the installed
        // folder by another path.
        QFile::link(at("usr/bin"), at("bin"));
    }
    QString at(const QString& relative) const { return root.filePath(relative); }
};

struct Case {
    const char* name;
    const char* programDir;
    bool writable;
    const char* explicitFolder; // relative to the tree, "" for none
    const char* expected;       // relative to the tree
    WorkingFolder::Reason reason;
    const char* scratch; // relative to the tree: the folder itself, or a private one inside it
};

// Makes gtest print a failing row by its name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class WorkingFolderChoice : public testing::TestWithParam<Case> {};

using Reason = WorkingFolder::Reason;
// A working folder that is the program folder serves as its own scratch folder. Any other working
// folder gets a hidden private folder inside it, and an explicit folder wins over every other
// rule.
const Case kCases[] = {
    {"BuildFolder", "build/bin", true, "", "build/bin", Reason::ProgramFolder, "build/bin"},
    {"CopyOfTheBuildOutput", "copy/bin", true, "", "copy/bin", Reason::ProgramFolder, "copy/bin"},
    {"BuildFolderReadOnly", "build/bin", false, "", "home/Documents/Kestrane icons",
     Reason::ProgramFolderLocked, "home/Documents/Kestrane icons/.ksicons"},
    // Root can write in /usr/bin; it still is no place for scratch files.
    {"InstalledBinDirWritable", "usr/bin", true, "", "home/Documents/Kestrane icons",
     Reason::Installed, "home/Documents/Kestrane icons/.ksicons"},
    {"InstalledBinDirThroughLink", "bin", true, "", "home/Documents/Kestrane icons",
     Reason::Installed, "home/Documents/Kestrane icons/.ksicons"},
    {"InstalledWithOtherPrefix", "opt/ks/bin", true, "", "home/Documents/Kestrane icons",
     Reason::Installed, "home/Documents/Kestrane icons/.ksicons"},
    {"ExplicitFolderWhenInstalled", "usr/bin", true, "mine", "mine", Reason::Explicit,
     "mine/.ksicons"},
    {"ExplicitFolderInBuild", "build/bin", true, "home/../mine", "mine", Reason::Explicit,
     "mine/.ksicons"},
};

TEST_P(WorkingFolderChoice, FollowsWhereTheProgramRuns) {
    const Case& c = GetParam();
    Tree tree;
    WorkingFolder::Situation s;
    s.programDir = tree.at(QString::fromLatin1(c.programDir));
    s.installedBinDir = tree.at(QStringLiteral("usr/bin"));
    s.installMarker = kMarker;
    s.programDirWritable = c.writable;
    s.documentsDir = tree.at(QStringLiteral("home/Documents"));
    // An empty explicitFolder leaves the Situation's field unset rather than giving it the tree's
    // root.
    if (*c.explicitFolder != '\0') {
        s.explicitFolder = tree.at(QString::fromLatin1(c.explicitFolder));
    }
    const WorkingFolder folder = WorkingFolder::choose(s);
    // cleanPath folds "home/../mine" into "mine", so the explicit path matches as written.
    EXPECT_EQ(QDir::cleanPath(folder.path()), tree.at(QString::fromLatin1(c.expected)));
    EXPECT_EQ(folder.reason(), c.reason);
    EXPECT_EQ(QDir::cleanPath(folder.scratchPath()), tree.at(QString::fromLatin1(c.scratch)));
}

// The lambda names each generated test after its row, so a failure reads as Cases/BuildFolder and
// not by index.
INSTANTIATE_TEST_SUITE_P(Cases, WorkingFolderChoice, testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct ConverterCase {
    const char* name;
    bool besideExecutable;
    bool besidePlainFile; // there, but not executable
    bool installed;
    const char* expected; // "beside" or "installed"
};

void PrintTo(const ConverterCase& c, std::ostream* os) {
    *os << c.name;
}

class ConverterLookup : public testing::TestWithParam<ConverterCase> {};

// Beside the executable wins only when that file is executable. When nothing is found anywhere the
// path beside the executable is still returned.
const ConverterCase kConverterCases[] = {
    {"BesideFirst", true, false, true, "beside"},
    {"InstalledWhenNoneBeside", false, false, true, "installed"},
    {"InstalledWhenBesideIsNotExecutable", false, true, true, "installed"},
    {"BesideWhenNoneAnywhere", false, false, false, "beside"},
};

TEST_P(ConverterLookup, BesideTheExecutableThenInstalled) {
    const ConverterCase& c = GetParam();
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("program"));
    QDir(root.path()).mkpath(QStringLiteral("installed"));
    const QString beside = root.filePath(QStringLiteral("program/ttbin2oth"));
    const QString installed = root.filePath(QStringLiteral("installed/ttbin2oth"));
    if (c.besideExecutable) {
        // Writes a script that exits 0, the case where the file beside the program can run.
        testfiles::script(beside, "exit 0");
    }
    if (c.besidePlainFile) {
        testfiles::write(beside, "not a program");
    }
    if (c.installed) {
        testfiles::script(installed, "exit 0");
    }
    const QString found = WorkingFolder::converterPath(root.filePath(QStringLiteral("program")),
                                                       root.filePath(QStringLiteral("installed")));
    EXPECT_EQ(found, std::string(c.expected) == "beside" ? beside : installed);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConverterLookup, testing::ValuesIn(kConverterCases),
                         [](const auto& row) { return std::string(row.param.name); });

// With a program folder that does not exist and no explicit folder, choose yields a folder under
// the documents folder, and the tests below rely on that.
WorkingFolder chosenIn(const QString& documents) {
    WorkingFolder::Situation s;
    s.programDir = QStringLiteral("/nonexistent/bin");
    s.documentsDir = documents;
    return WorkingFolder::choose(s);
}

TEST(WorkingFolderReady, CreatesTheDocumentsFolderAndItsParentsWhenMissing) {
    QTemporaryDir home;
    const WorkingFolder folder = chosenIn(home.filePath(QStringLiteral("Documents")));
    // makeReady creates the missing documents folder along with its parent.
    EXPECT_TRUE(folder.makeReady().ok());
    EXPECT_TRUE(QFileInfo(folder.path()).isDir());
    // The wizard's own files go to a private folder, not among the user's documents.
    const QFileInfo scratch(folder.scratchPath());
    EXPECT_TRUE(scratch.isDir());
    EXPECT_EQ(scratch.dir().absolutePath(), QDir(folder.path()).absolutePath());
    // No read, write or search bits for group or others may be set on the scratch folder.
    EXPECT_EQ(scratch.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                       QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
    // A second call on folders that already exist succeeds without change.
    EXPECT_TRUE(folder.makeReady().ok()) << "an existing folder is ready as it is";
}

TEST(WorkingFolderReady, TellsWhichFolderCannotBeCreated) {
    QTemporaryDir home;
    // A file where the documents folder should be.
    testfiles::write(home.filePath(QStringLiteral("Documents")), "");
    const WorkingFolder folder = chosenIn(home.filePath(QStringLiteral("Documents")));
    // A file named Documents makes creating the folder fail, and the error has to name the chosen
    // path.
    EXPECT_NE(folder.makeReady().error().find(folder.path().toStdString()), std::string::npos)
        << folder.makeReady().error();
}

TEST(WorkingFolderReady, TellsWhenTheScratchFolderCannotBeCreated) {
    QTemporaryDir home;
    const WorkingFolder folder = chosenIn(home.filePath(QStringLiteral("Documents")));
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    testfiles::write(folder.scratchPath(), "a file of the user's where the scratch folder goes");
    EXPECT_EQ(folder.makeReady().error(), "Cannot create the folder " +
                                              folder.scratchPath().toStdString() +
                                              ": a file of that name is in the way");
    // The error must not delete or overwrite the user's file that is in the way.
    EXPECT_EQ(testfiles::read(folder.scratchPath()),
              "a file of the user's where the scratch folder goes");
}

// What fn returns when an ordinary user runs it: root may write anywhere, so as root it runs in
// a child that has become nobody.
std::string asOrdinaryUser(const std::function<std::string()>& fn) {
    // An ordinary user is already refused by the permissions, so fn runs in this process.
    if (::geteuid() != 0) {
        return fn();
    }
    // The pipe carries the child's result back, since the child cannot return a value to this
    // process.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        constexpr uid_t kNobody = 65534;
        // The group goes first, because once setuid gives up root the process can no longer call
        // setgid.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            ::_exit(1);
        }
        const std::string text = fn();
        // A short write counts as failure, so the parent never takes a cut-off string as the
        // result.
        const bool written =
            ::write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[512];
    // read returns 0 only once every write end is closed: the child's at exit and the parent's
    // just above.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A failed child returns a fixed string that cannot equal the expected error, so the test
    // fails.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "the child failed";
}

TEST(WorkingFolderReady, TellsWhenTheFolderCannotBeWritten) {
    QTemporaryDir home;
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(home.path(), readOnly));
    const WorkingFolder folder = chosenIn(home.filePath(QStringLiteral("Documents")));
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    ASSERT_TRUE(QFile::setPermissions(folder.path(), readOnly));
    EXPECT_EQ(asOrdinaryUser([&] { return folder.makeReady().error(); }),
              "Cannot write in the folder " + folder.path().toStdString());
    EXPECT_FALSE(QFileInfo::exists(folder.scratchPath()));
    // Gives write permission back to the owner so QTemporaryDir can remove the directory.
    QFile::setPermissions(home.path(), readOnly | QFile::WriteOwner);
}

// In a folder everyone can write to (mode 1777), another user may have made the private scratch
// folder first: a link to a folder of the user's, or a folder of their own, which they can write
// or fill. The wizard refuses to work there, naming the folder and why, and changes nothing:
// not there, not where a link points. Neither the start-up cleanup nor the folder lock reaches
// through a link.
struct Planted {
    const char* name;
    // LinkToFolder and DanglingLink plant a symbolic link where the scratch folder goes; Folder
    // plants a real directory with the mode and owner below.
    enum class Kind { LinkToFolder, DanglingLink, Folder } kind;
    mode_t mode = 0700;         // of a planted folder
    bool ownedByNobody = false; // a planted folder's owner: nobody, else the user
    // After "Cannot use the folder SCRATCH: ", %1 standing for the user's name.
    const char* said = "";
};

void PrintTo(const Planted& c, std::ostream* os) {
    *os << c.name;
}

class PlantedScratchFolder : public testing::TestWithParam<Planted> {};

TEST_P(PlantedScratchFolder, IsRefusedAndNothingIsTouched) {
    const Planted& c = GetParam();
    if (c.ownedByNobody && ::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a folder to nobody";
    }
    QTemporaryDir shared;
    QTemporaryDir usersFolder;
    // Mode 01777 lets everyone create entries in the shared folder, with the sticky bit set.
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    WorkingFolder::Situation s;
    // Making the shared folder explicit puts the scratch path directly inside it.
    s.explicitFolder = shared.path();
    const WorkingFolder folder = WorkingFolder::choose(s);
    const QString scratch = folder.scratchPath();
    const QByteArray scratchName = QFile::encodeName(scratch);

    // The files that must stay: the user's, where a link points, or the planter's.
    const QString kept = c.kind == Planted::Kind::Folder ? scratch : usersFolder.path();
    switch (c.kind) {
    case Planted::Kind::LinkToFolder:
        ASSERT_EQ(::symlink(QFile::encodeName(usersFolder.path()).constData(), scratchName), 0);
        break;
    case Planted::Kind::DanglingLink:
        ASSERT_EQ(
            ::symlink(QFile::encodeName(usersFolder.filePath("gone")).constData(), scratchName), 0);
        break;
    case Planted::Kind::Folder:
        ASSERT_EQ(::mkdir(scratchName, 0700), 0);
        break;
    }
    // Files of the kinds that cleanup and the lock deal with, placed where they could be removed
    // if the wizard followed the link or accepted the folder.
    const QStringList files = {"temp1.bmp", "temp.bdd", "ksicons.89y.Qw3rT5"};
    for (const QString& file : files) {
        ASSERT_TRUE(testfiles::write(QDir(kept).filePath(file), "kept"));
    }
    if (c.kind == Planted::Kind::Folder) {
        // Mode and owner change only after the files are written, since a folder handed to nobody
        // with mode 0700 could no longer be filled.
        ASSERT_EQ(::chmod(scratchName, c.mode), 0);
        if (c.ownedByNobody) {
            constexpr uid_t kNobody = 65534;
            ASSERT_EQ(::chown(scratchName, kNobody, kNobody), 0);
        }
    }
    const passwd* me = ::getpwuid(::geteuid());
    ASSERT_NE(me, nullptr);

    // The expected text has %1 replaced by the name of the current user.
    const QString said =
        QString::fromUtf8(c.said).replace(QLatin1String("%1"), QString::fromLocal8Bit(me->pw_name));
    EXPECT_EQ(folder.makeReady().error(),
              "Cannot use the folder " + scratch.toStdString() + ": " + said.toStdString());
    // Refusing in makeReady is not enough: cleanup and locking are run anyway to check that
    // neither acts through a link.
    if (c.kind != Planted::Kind::Folder) {
        // What the wizard does next in a scratch folder, were it reached through a link.
        ScratchFiles::cleanup(scratch);
        FolderLock lock(scratch);
        EXPECT_NE(lock.acquire(), FolderLock::Outcome::Owned);
    }

    for (const QString& file : files) {
        EXPECT_EQ(testfiles::read(QDir(kept).filePath(file)), "kept") << file.toStdString();
    }
    // QDir::Hidden is included so that a hidden lock or temporary file left behind would also be
    // counted.
    EXPECT_EQ(QDir(kept).entryList(QDir::Files | QDir::Hidden).size(), files.size())
        << "nothing added";
    EXPECT_FALSE(QFileInfo::exists(usersFolder.filePath("gone")));
    // lstat examines the link itself, not its target, so a link that was replaced by a folder
    // would show up here.
    struct stat planted {};
    ASSERT_EQ(::lstat(scratchName, &planted), 0);
    if (c.kind == Planted::Kind::Folder) {
        // The planted folder's permission bits must be exactly as set, so makeReady did not chmod
        // it.
        EXPECT_EQ(planted.st_mode & 07777, c.mode);
    } else {
        EXPECT_TRUE(S_ISLNK(planted.st_mode));
    }
}

// Shared endings for the expected errors; each one says the wizard refused and changed nothing.
const char* const kNotOurs = ", and the wizard keeps its own files only in a folder of its own "
                             "that nobody else can write; nothing was changed in it";
const std::string kLink = "it is a symbolic link, and the wizard keeps its own files only in a "
                          "folder of its own; nothing was changed there nor where it points";
const std::string kOwnedByNobody = std::string("it belongs to nobody") + kNotOurs;
const std::string kWritable = std::string("others than its owner (%1) can write in it") + kNotOurs;

// Folders owned by nobody need root to set up and are skipped otherwise. A user's own folder is
// refused once its group or others can write in it.
const Planted kPlanted[] = {
    {"LinkToAFolderOfTheUsers", Planted::Kind::LinkToFolder, 0700, false, kLink.c_str()},
    {"DanglingLink", Planted::Kind::DanglingLink, 0700, false, kLink.c_str()},
    {"FolderOfAnotherUser", Planted::Kind::Folder, 0700, true, kOwnedByNobody.c_str()},
    {"FolderOfAnotherUserOpenToAll", Planted::Kind::Folder, 0777, true, kOwnedByNobody.c_str()},
    {"FolderOfTheUserOpenToAll", Planted::Kind::Folder, 0777, false, kWritable.c_str()},
    {"FolderOfTheUserOpenToItsGroup", Planted::Kind::Folder, 0770, false, kWritable.c_str()},
};

INSTANTIATE_TEST_SUITE_P(Cases, PlantedScratchFolder, testing::ValuesIn(kPlanted),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
