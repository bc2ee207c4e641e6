// The staged install: `cmake --install` of this build into a temporary folder, checked file by
// file, by the freedesktop validators, and by running the installed programs from a read-only
// copy of the tree.
#include "FakeDialogs.h"
#include "TestFiles.h"
#include "Version.h"
#include "WizardWindow.h"
#include "WorkingFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

namespace {

const QString kAppId = QStringLiteral(KSICONS_APP_ID);
const QStringList kIconSizes = QStringLiteral(KSICONS_ICON_SIZES).split(QLatin1Char(' '));
const QString kTi89Type = QStringLiteral("application/x-ti89-other-variable");
const QString kTi92Type = QStringLiteral("application/x-ti92plus-other-variable");
// What TiLP2's package calls every ".89y", ".9xy" and ".v2y" file.
const QString kTilpType = QStringLiteral("application/x-tilp-zip");
const QString kTilpMimePackage = QStringLiteral("/usr/share/mime/packages/tilp.xml");

struct Ran {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

Ran run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    Ran r;
    r.finished = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
    r.exitCode = process.exitCode();
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

// Every file under dir, relative to it, sorted.
QStringList filesUnder(const QString& dir) {
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << QDir(dir).relativeFilePath(it.next());
    }
    files.sort();
    return files;
}

// One staged install per test process.
class Staged : public testing::Test {
public:
    static void SetUpTestSuite() {
        stage_ = std::make_unique<QTemporaryDir>();
        const Ran installed = run(QStringLiteral(KSICONS_CMAKE),
                                  {QStringLiteral("--install"), QStringLiteral(KSICONS_BUILD_DIR),
                                   QStringLiteral("--prefix"), stage_->path()});
        installError_ =
            installed.finished && installed.exitCode == 0
                ? QString()
                : QStringLiteral("cmake --install failed: ") + installed.out + installed.err;
    }
    static void TearDownTestSuite() { stage_.reset(); }

    void SetUp() override { ASSERT_EQ(installError_, QString()); }

    static QString at(const QString& relative) { return stage_->filePath(relative); }
    static QString stage() { return stage_->path(); }

private:
    static inline std::unique_ptr<QTemporaryDir> stage_;
    static inline QString installError_;
};

QStringList expectedFiles() {
    QStringList files = {
        QStringLiteral("bin/ksicons"),
        QStringLiteral("bin/ksicons-wizard"),
        QStringLiteral("bin/ttbin2oth"),
        QStringLiteral(KSICONS_PICTURES_INSTALLED),
        QStringLiteral(KSICONS_IMAGES_INSTALLED),
        QStringLiteral("share/applications/%1.desktop").arg(kAppId),
        QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId),
        QStringLiteral("share/mime/packages/%1.xml").arg(kAppId),
        QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(kAppId),
        QStringLiteral("share/man/man1/ksicons.1.gz"),
        QStringLiteral("share/man/man1/ksicons-wizard.1.gz"),
        QStringLiteral("share/man/man1/ttbin2oth.1.gz"),
        QStringLiteral("share/doc/ksicons/copyright"),
        QStringLiteral("share/doc/ksicons/changelog.gz"),
        // The companion's completions, where each shell looks for a package's.
        QStringLiteral("share/bash-completion/completions/ksicons"),
        QStringLiteral("share/zsh/vendor-completions/_ksicons"),
        QStringLiteral("share/fish/vendor_completions.d/ksicons.fish"),
    };
    for (const QString& size : kIconSizes) {
        files << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size, kAppId);
    }
    files.sort();
    return files;
}

using InstallTree = Staged;

TEST_F(InstallTree, HoldsTheProgramsDesktopFilesIconsManPagesAndDocsAndNothingElse) {
    EXPECT_EQ(filesUnder(stage()), expectedFiles());
    for (const char* program : {"bin/ksicons", "bin/ksicons-wizard", "bin/ttbin2oth"}) {
        EXPECT_TRUE(QFileInfo(at(QString::fromLatin1(program))).isExecutable()) << program;
    }
}

// Every library of ours is static and the module is opened by its full path: an installed
// program searches only the system's folders, never one named after itself or the current one.
TEST_F(InstallTree, ProgramsAndTheModuleHaveNoSearchPath) {
    for (const QString& file :
         {QStringLiteral("bin/ksicons"), QStringLiteral("bin/ksicons-wizard"),
          QStringLiteral("bin/ttbin2oth"), QStringLiteral(KSICONS_PICTURES_INSTALLED),
          QStringLiteral(KSICONS_IMAGES_INSTALLED)}) {
        const Ran dynamic =
            run(QStringLiteral("readelf"), {QStringLiteral("-W"), QStringLiteral("-d"), at(file)});
        ASSERT_EQ(dynamic.exitCode, 0) << dynamic.err.toStdString();
        EXPECT_TRUE(dynamic.out.contains(QLatin1String("(NEEDED)"))) << file.toStdString();
        EXPECT_FALSE(dynamic.out.contains(QLatin1String("PATH)"))) << dynamic.out.toStdString();
    }
}

TEST_F(InstallTree, EachThemePictureHasTheSizeOfItsFolder) {
    for (const QString& size : kIconSizes) {
        const QImage image(
            at(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size, kAppId)));
        EXPECT_EQ(image.size(), QSize(size.toInt(), size.toInt())) << size.toStdString();
        EXPECT_TRUE(image.hasAlphaChannel()) << size.toStdString();
    }
}

// The names that tie the files together: the desktop entry's icon and file types, the
// metainfo's launchable.
TEST_F(InstallTree, DesktopEntryMetainfoAndMimePackageNameEachOther) {
    const QString desktop = QString::fromUtf8(
        testfiles::read(at(QStringLiteral("share/applications/%1.desktop").arg(kAppId))));
    EXPECT_TRUE(desktop.contains(QStringLiteral("\nExec=ksicons-wizard %f\n")));
    EXPECT_TRUE(desktop.contains(QStringLiteral("\nIcon=%1\n").arg(kAppId)));
    EXPECT_TRUE(desktop.contains(QStringLiteral("\nMimeType=%1;%2;\n").arg(kTi89Type, kTi92Type)));

    const QString metainfo = QString::fromUtf8(
        testfiles::read(at(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId))));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<id>%1</id>").arg(kAppId)));
    EXPECT_TRUE(metainfo.contains(
        QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(kAppId)));
    // What software centres show; the validator takes most of them as optional.
    for (const char* element :
         {"<summary>", "<description>", "<content_rating type=\"oars-1.1\"", "<releases>",
          "<project_license>GPL-3.0-or-later</project_license>"}) {
        EXPECT_TRUE(metainfo.contains(QLatin1String(element))) << element;
    }
    // The project's one web address is its screenshot's, which software centres need as one; it
    // has no public home page yet, and a software centre would show a dead link.
    const QRegularExpression address(QStringLiteral("[a-z]+://[^<\"]*"));
    for (auto found = address.globalMatch(metainfo); found.hasNext();) {
        EXPECT_TRUE(found.next().captured().endsWith(QLatin1String("/docs/window.png")))
            << "only the screenshot's web address";
    }
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<screenshot type=\"default\">")));
    EXPECT_TRUE(metainfo.contains(
        QStringLiteral("<release version=\"%1\"").arg(QStringLiteral(KSICONS_VERSION))))
        << "the metainfo names the release being built";

    const QString mime = QString::fromUtf8(
        testfiles::read(at(QStringLiteral("share/mime/packages/%1.xml").arg(kAppId))));
    for (const QString& type : {kTi89Type, kTi92Type}) {
        EXPECT_TRUE(mime.contains(QStringLiteral("<mime-type type=\"%1\">").arg(type)))
            << type.toStdString();
    }
}

// What Debian wants in every package's doc folder: the licence, machine-readable, and a
// changelog whose first entry is the release being built.
TEST_F(InstallTree, DocFolderHoldsTheLicenceAndTheChangelogOfThisRelease) {
    const QString copyright =
        QString::fromUtf8(testfiles::read(at(QStringLiteral("share/doc/ksicons/copyright"))));
    EXPECT_TRUE(copyright.startsWith(QStringLiteral(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
    for (const char* line : {"\nUpstream-Name: ksicons\n", "\nFiles: *\n", "\nLicense: GPL-3+\n",
                             "\"/usr/share/common-licenses/GPL-3\"."}) {
        EXPECT_TRUE(copyright.contains(QLatin1String(line))) << line;
    }

    const Ran changelog =
        run(QStringLiteral("gzip"),
            {QStringLiteral("-dc"), at(QStringLiteral("share/doc/ksicons/changelog.gz"))});
    ASSERT_TRUE(changelog.finished && changelog.exitCode == 0) << changelog.err.toStdString();
    EXPECT_TRUE(changelog.out.startsWith(QStringLiteral("ksicons (" KSICONS_VERSION ") ")))
        << changelog.out.section(QLatin1Char('\n'), 0, 0).toStdString();
}

// gzip -9n: the best compression, and neither the file's name nor its time, so that two builds
// of the package are the same.
TEST_F(InstallTree, CompressedFilesHoldNoNameNorTime) {
    for (const char* file : {"share/man/man1/ksicons.1.gz", "share/man/man1/ksicons-wizard.1.gz",
                             "share/man/man1/ttbin2oth.1.gz", "share/doc/ksicons/changelog.gz"}) {
        const QByteArray gz = testfiles::read(at(QString::fromLatin1(file)));
        ASSERT_GE(gz.size(), 10) << file;
        EXPECT_EQ(gz.left(3), QByteArray("\x1f\x8b\x08", 3)) << file;
        EXPECT_EQ(gz[3] & 0x08, 0) << file << " holds its name";
        EXPECT_EQ(gz.mid(4, 4), QByteArray(4, '\0')) << file << " holds a time";
        EXPECT_EQ(gz[8], 2) << file << " is not compressed with -9";
    }
}

struct Validation {
    const char* name;
    const char* program;
    std::vector<const char*> arguments; // "@" stands for the stage
};

void PrintTo(const Validation& c, std::ostream* os) {
    *os << c.name;
}

class Validators : public Staged, public testing::WithParamInterface<Validation> {};

TEST_P(Validators, Pass) {
    const Validation& v = GetParam();
    QStringList arguments;
    for (const char* a : v.arguments) {
        arguments << QString::fromLatin1(a).replace(QLatin1Char('@'), stage()).arg(kAppId);
    }
    const Ran r = run(QString::fromLatin1(v.program), arguments);
    EXPECT_TRUE(r.finished && r.exitCode == 0)
        << v.program << " " << arguments.join(QLatin1Char(' ')).toStdString() << "\n"
        << r.out.toStdString() << r.err.toStdString();
    // Hints and pedantic notes are fine; warnings are not, though some validators pass them.
    const QRegularExpression complaint(QStringLiteral("(^|\\s)(error|warning|E|W):"),
                                       QRegularExpression::MultilineOption);
    EXPECT_FALSE(complaint.match(r.out + r.err).hasMatch())
        << r.out.toStdString() << r.err.toStdString();
}

const Validation kValidations[] = {
    {"DesktopEntry", "desktop-file-validate", {"@/share/applications/%1.desktop"}},
    {"Metainfo", "appstreamcli", {"validate", "--no-net", "@/share/metainfo/%1.metainfo.xml"}},
    {"MimePackageIsWellFormed", "xmllint", {"--noout", "@/share/mime/packages/%1.xml"}},
    // Debian ships no schema for MIME packages; the database builder reads them strictly.
    {"MimePackageBuildsADatabase", "update-mime-database", {"-V", "@/share/mime"}},
};

INSTANTIATE_TEST_SUITE_P(Installed, Validators, testing::ValuesIn(kValidations),
                         [](const auto& row) { return std::string(row.param.name); });

// In home, a data folder as the package's install leaves /usr/share: the system's MIME packages
// and ours in one database, our desktop entry in the applications' cache; empty on failure.
QString sharedData(QTemporaryDir& home) {
    const QString share = home.filePath(QStringLiteral("share"));
    const QString packages = share + QStringLiteral("/mime/packages");
    const QString applications = share + QStringLiteral("/applications");
    if (!QDir().mkpath(packages) || !QDir().mkpath(applications)) {
        return {};
    }
    const QDir system(QStringLiteral("/usr/share/mime/packages"));
    for (const QString& name : system.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        QFile::copy(system.filePath(name), packages + QLatin1Char('/') + name);
    }
    const QString ourPackage = QStringLiteral("/%1.xml").arg(kAppId);
    const QString ourEntry = QStringLiteral("/%1.desktop").arg(kAppId);
    if (!QFile::copy(Staged::at(QStringLiteral("share/mime/packages") + ourPackage),
                     packages + ourPackage) ||
        !QFile::copy(Staged::at(QStringLiteral("share/applications") + ourEntry),
                     applications + ourEntry) ||
        run(QStringLiteral("update-mime-database"), {share + QStringLiteral("/mime")}).exitCode !=
            0 ||
        run(QStringLiteral("update-desktop-database"), {applications}).exitCode != 0) {
        return {};
    }
    return share;
}

// The file types, as a desktop finds them once the package is installed: by extension, and by
// content whatever the name.
TEST_F(InstallTree, FileTypesAreFoundByExtensionAndBySignature) {
    // The MIME database is read on first use, which is this one. Ours and the system's
    // packages make one database, as a package install makes it: Qt 6.4 lets a magic match of
    // a later folder win over a stronger one of an earlier folder.
    QTemporaryDir data;
    const QString share = sharedData(data);
    ASSERT_FALSE(share.isEmpty());
    qputenv("XDG_DATA_DIRS", share.toLocal8Bit());
    const QMimeDatabase db;
    EXPECT_EQ(
        db.mimeTypeForFile(QStringLiteral("x/MYDB.89y"), QMimeDatabase::MatchExtension).name(),
        kTi89Type);
    EXPECT_EQ(
        db.mimeTypeForFile(QStringLiteral("x/mydb.9xy"), QMimeDatabase::MatchExtension).name(),
        kTi92Type);
    EXPECT_EQ(
        db.mimeTypeForFile(QStringLiteral("x/voyage.V2Y"), QMimeDatabase::MatchExtension).name(),
        kTi92Type);
    // Beside TiLP's package, which claims the same patterns, ours are the more precise types.
    if (QFileInfo::exists(kTilpMimePackage)) {
        for (const QString& type : {kTi89Type, kTi92Type}) {
            EXPECT_TRUE(db.mimeTypeForName(type).inherits(kTilpType)) << type.toStdString();
        }
    }

    QTemporaryDir dir;
    const QByteArray ti89 = testfiles::read(QStringLiteral(KSICONS_TEST_DATA "/games.89y"));
    const QByteArray ti92 = testfiles::read(QStringLiteral(KSICONS_TEST_DATA "/mixed.9xy"));
    ASSERT_GT(ti89.size(), 72);
    ASSERT_TRUE(testfiles::write(dir.filePath(QStringLiteral("games")), ti89));
    ASSERT_TRUE(testfiles::write(dir.filePath(QStringLiteral("mixed")), ti92));
    EXPECT_EQ(db.mimeTypeForFile(dir.filePath(QStringLiteral("games")), QMimeDatabase::MatchContent)
                  .name(),
              kTi89Type);
    EXPECT_EQ(db.mimeTypeForFile(dir.filePath(QStringLiteral("mixed")), QMimeDatabase::MatchContent)
                  .name(),
              kTi92Type);
    // Same signature, but a program (type 0x12), not an "other" variable.
    QByteArray program = ti89;
    program[72] = 0x12;
    ASSERT_TRUE(testfiles::write(dir.filePath(QStringLiteral("program")), program));
    EXPECT_NE(
        db.mimeTypeForFile(dir.filePath(QStringLiteral("program")), QMimeDatabase::MatchContent)
            .name(),
        kTi89Type);
}

// With TiLP2 installed too, a desktop offers both programs for our files, ours first, and TiLP
// alone for its other files; our types are still found by content.
TEST_F(InstallTree, FileTypesLiveBesideTiLPs) {
    if (!QFileInfo::exists(kTilpMimePackage)) {
        GTEST_SKIP() << "tilp2 is not installed (tools/install-deps installs it)";
    }
    QTemporaryDir home;
    const QString share = sharedData(home);
    ASSERT_FALSE(share.isEmpty());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_DIRS"), share + QStringLiteral(":/usr/share"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), home.filePath(QStringLiteral("config-dirs")));
    // The desktop entry's TryExec looks for the wizard on the PATH.
    env.insert(QStringLiteral("PATH"),
               at(QStringLiteral("bin")) + QLatin1Char(':') + env.value(QStringLiteral("PATH")));

    const QString ours = QStringLiteral("%1.desktop").arg(kAppId);
    for (const QString& type : {kTi89Type, kTi92Type}) {
        const Ran r = run(QStringLiteral("gio"), {QStringLiteral("mime"), type}, env);
        ASSERT_TRUE(r.finished && r.exitCode == 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral(": %1\n").arg(ours))) << "ours is the default\n"
                                                                        << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("\ttilp.desktop\n"))) << r.out.toStdString();
    }
    const Ran tilp = run(QStringLiteral("gio"), {QStringLiteral("mime"), kTilpType}, env);
    EXPECT_FALSE(tilp.out.contains(ours)) << tilp.out.toStdString();

    // By content and by name, as a file manager sees them.
    QTemporaryDir files;
    struct Case {
        const char* name;
        const char* source;
        QString type;
    };
    const Case cases[] = {
        {"games.89y", "games.89y", kTi89Type},
        {"mixed.9xy", "mixed.9xy", kTi92Type},
        {"mixed.v2y", "mixed.9xy", kTi92Type},
        {"games", "games.89y", kTi89Type},
    };
    for (const Case& c : cases) {
        const QString path = files.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(QFile::copy(
            QStringLiteral(KSICONS_TEST_DATA "/") + QString::fromLatin1(c.source), path));
        const Ran r = run(QStringLiteral("gio"),
                          {QStringLiteral("info"), QStringLiteral("-a"),
                           QStringLiteral("standard::content-type"), path},
                          env);
        EXPECT_TRUE(r.out.contains(QStringLiteral("content-type: %1\n").arg(c.type)))
            << c.name << "\n"
            << r.out.toStdString() << r.err.toStdString();
    }
}

// A read-only copy of the staged tree, so that anything the programs write beside themselves
// fails and shows.
class ReadOnlyCopy : public Staged {
public:
    QTemporaryDir copyRoot;
    QString tree;

    void SetUp() override {
        Staged::SetUp();
        tree = copyRoot.filePath(QStringLiteral("ksicons"));
        ASSERT_EQ(run(QStringLiteral("cp"), {QStringLiteral("-a"), stage(), tree}).exitCode, 0);
        ASSERT_EQ(run(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("a-w"), tree})
                      .exitCode,
                  0);
    }
    void TearDown() override {
        run(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+w"), tree});
    }

    QString program(const char* name) const {
        return QDir(tree).filePath(QStringLiteral("bin/") + QLatin1String(name));
    }
};

struct CommandLine {
    const char* name;
    const char* program;
    std::vector<const char*> arguments;
    int exitCode;
    const char* out; // expected in standard output
    const char* err; // expected in standard error
};

void PrintTo(const CommandLine& c, std::ostream* os) {
    *os << c.name;
}

class InstalledCommandLine : public ReadOnlyCopy,
                             public testing::WithParamInterface<CommandLine> {};

// Without a display: the wizard answers these without opening a window, or it would abort.
TEST_P(InstalledCommandLine, AnswersWithoutAWindow) {
    const CommandLine& c = GetParam();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QStringList arguments;
    for (const char* a : c.arguments) {
        arguments << QString::fromLatin1(a);
    }
    const Ran r = run(program(c.program), arguments, env);
    EXPECT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QString::fromLatin1(c.out))) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.err))) << r.err.toStdString();
}

const CommandLine kCommandLines[] = {
    {"WizardHelp", "ksicons-wizard", {"--help"}, 0, "--folder <dir>", ""},
    {"WizardShortHelp", "ksicons-wizard", {"-h"}, 0, "[file]", ""},
    {"WizardVersion",
     "ksicons-wizard",
     {"--version"},
     0,
     "ksicons-wizard " KSICONS_VERSION "\n",
     ""},
    {"WizardHelpAmongQtOptions",
     "ksicons-wizard",
     {"-platform", "offscreen", "-reverse", "-v"},
     0,
     "ksicons-wizard " KSICONS_VERSION "\n",
     ""},
    {"WizardUnknownOption", "ksicons-wizard", {"--bogus"}, 2, "", "Unknown option 'bogus'"},
    {"WizardFolderWithoutValue", "ksicons-wizard", {"--folder"}, 2, "", "Missing value"},
    {"WizardTwoFiles", "ksicons-wizard", {"a.89y", "b.9xy"}, 2, "", "one file at most"},
    {"CompanionVersion", "ksicons", {"--version"}, 0, "ksicons " KSICONS_VERSION "\n", ""},
    // The commands on pictures come from the module in the tree's library folder.
    {"CompanionHelp", "ksicons", {"--help"}, 0, "convert  makes", ""},
    // A wrong command line is refused before any module is needed for it.
    {"CompanionConvertUsage", "ksicons", {"convert"}, 2, "", "ksicons convert: PICTURE is missing"},
    // convert runs from the image library's module, beside the other in the library folder: a
    // picture that is not there is said by it.
    {"CompanionConvertRuns",
     "ksicons",
     {"convert", "missing.png", "icon.png"},
     1,
     "",
     "ksicons: missing.png cannot be opened"},
    {"ConverterUsage", "ttbin2oth", {}, 1, "", "usage: ttbin2oth -89|-92 TAG INFILE VARNAME"},
};

INSTANTIATE_TEST_SUITE_P(Installed, InstalledCommandLine, testing::ValuesIn(kCommandLines),
                         [](const auto& row) { return std::string(row.param.name); });

struct Start {
    const char* name;
    bool folderExists;          // with scratch files left by an earlier run
    const char* folderArgument; // --folder, relative to where it starts; "" for none
};

void PrintTo(const Start& c, std::ostream* os) {
    *os << c.name;
}

class InstalledWizard : public ReadOnlyCopy, public testing::WithParamInterface<Start> {};

// Started from the install as a new user would be, the wizard works in "Kestrane icons" in the
// documents folder: created when missing, its own files in a private folder inside it, whose
// old scratch files are cleaned up at start-up; the user's files there stay, whatever their
// names, and nothing is written in the tree. SIGTERM ends it as closing the window does.
TEST_P(InstalledWizard, WorksInTheDocumentsFolder) {
    const Start& start = GetParam();
    QTemporaryDir home;
    const QString documents = home.filePath(QStringLiteral("Documents"));
    const QString folder = *start.folderArgument == '\0'
                               ? QDir(documents).filePath(QStringLiteral("Kestrane icons"))
                               : home.filePath(QString::fromLatin1(start.folderArgument));
    const QString own = QDir(folder).filePath(QLatin1String(WorkingFolder::kScratchSubfolder));
    const QString lock = QDir(own).filePath(QStringLiteral(".ksicons-wizard.lock"));
    const QStringList usersFiles = {QStringLiteral("mydb.89y"), QStringLiteral("temp.bdd"),
                                    QStringLiteral("temp1.bmp")};
    const QString scratch = QDir(own).filePath(QStringLiteral("temp.bdd"));
    const QString scratchPicture = QDir(own).filePath(QStringLiteral("temp1.bmp"));
    if (start.folderExists) {
        ASSERT_TRUE(QDir().mkpath(own));
        for (const QString& file : usersFiles) {
            ASSERT_TRUE(testfiles::write(QDir(folder).filePath(file), "the user's"));
        }
        for (const QString& file : {scratch, scratchPicture}) {
            ASSERT_TRUE(testfiles::write(file, "x"));
        }
    }
    const QStringList treeBefore = filesUnder(tree);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess wizard;
    wizard.setProcessEnvironment(env);
    wizard.setWorkingDirectory(home.path());
    QStringList arguments;
    if (*start.folderArgument != '\0') {
        arguments << QStringLiteral("--folder") << QString::fromLatin1(start.folderArgument);
    }
    wizard.start(program("ksicons-wizard"), arguments);
    ASSERT_TRUE(wizard.waitForStarted());

    // Started up once it holds its lock and its old scratch files are gone. The deadline only
    // keeps a broken program from hanging the test.
    const QDeadlineTimer deadline(std::chrono::seconds(60));
    while ((!QFileInfo(lock).isFile() || QFileInfo::exists(scratch)) && !deadline.hasExpired() &&
           wizard.state() == QProcess::Running) {
        wizard.waitForFinished(20);
    }
    ASSERT_EQ(wizard.state(), QProcess::Running) << wizard.readAllStandardError().toStdString();
    ASSERT_TRUE(QFileInfo(lock).isFile() && !QFileInfo::exists(scratch)) << "never started up";
    wizard.terminate();
    ASSERT_TRUE(wizard.waitForFinished(60000));
    // Ended by the very signal, once it cleaned up.
    EXPECT_EQ(wizard.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(wizard.exitCode(), SIGTERM) << wizard.readAllStandardError().toStdString();

    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(QFileInfo::exists(scratch));
    EXPECT_FALSE(QFileInfo::exists(scratchPicture));
    EXPECT_EQ(filesUnder(folder), start.folderExists ? usersFiles : QStringList())
        << "the user's files stay, and the wizard's own go";
    for (const QString& file : usersFiles) {
        if (start.folderExists) {
            EXPECT_EQ(testfiles::read(QDir(folder).filePath(file)), "the user's");
        }
    }
    EXPECT_EQ(filesUnder(tree), treeBefore);
    if (*start.folderArgument != '\0') {
        EXPECT_FALSE(QFileInfo::exists(documents)) << "--folder alone is used";
    }
}

const Start kStarts[] = {
    {"FolderMissing", false, ""},
    {"FolderWithOldScratchFiles", true, ""},
    {"ExplicitFolderRelativeToWhereItStarts", false, "elsewhere/db"},
};

INSTANTIATE_TEST_SUITE_P(Installed, InstalledWizard, testing::ValuesIn(kStarts),
                         [](const auto& row) { return std::string(row.param.name); });

// In a folder everyone can write to, another user made the private scratch folder a link to a
// folder of the user's: the wizard says so and ends (SIGTERM closes its box), and the start-up
// cleanup deletes nothing where the link points.
TEST_F(ReadOnlyCopy, TheWizardRefusesAScratchFolderThatIsALink) {
    QTemporaryDir home;
    const QString shared = home.filePath(QStringLiteral("shared"));
    const QString users = home.filePath(QStringLiteral("users"));
    ASSERT_TRUE(QDir().mkpath(shared) && QDir().mkpath(users));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QStringList usersFiles = {QStringLiteral("temp.bdd"), QStringLiteral("temp1.bmp")};
    for (const QString& file : usersFiles) {
        ASSERT_TRUE(testfiles::write(QDir(users).filePath(file), "the user's"));
    }
    const QString scratch = QDir(shared).filePath(QLatin1String(WorkingFolder::kScratchSubfolder));
    ASSERT_TRUE(QFile::link(users, scratch));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess wizard;
    wizard.setProcessEnvironment(env);
    wizard.start(program("ksicons-wizard"), {QStringLiteral("--folder"), shared});
    ASSERT_TRUE(wizard.waitForStarted());
    // Its own line on standard error comes with the box; Qt may speak before it.
    const QByteArray refusal =
        "ksicons-wizard: Cannot use the folder " + scratch.toUtf8() + ": it is a symbolic link";
    QByteArray said;
    const QDeadlineTimer deadline(std::chrono::seconds(60));
    while (!said.contains(refusal) && !deadline.hasExpired() &&
           wizard.state() == QProcess::Running) {
        wizard.waitForReadyRead(20);
        said += wizard.readAllStandardError();
    }
    wizard.terminate();
    ASSERT_TRUE(wizard.waitForFinished(60000));
    said += wizard.readAllStandardError();
    // The refusal's box was up: the signal ends it, by the signal.
    EXPECT_EQ(wizard.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(wizard.exitCode(), SIGTERM);
    EXPECT_TRUE(said.contains(refusal)) << said.toStdString();
    EXPECT_EQ(filesUnder(users), usersFiles);
    for (const QString& file : usersFiles) {
        EXPECT_EQ(testfiles::read(QDir(users).filePath(file)), "the user's");
    }
    EXPECT_TRUE(QFileInfo(scratch).isSymLink());
}

// The wizard as the install runs it, in this process so that the test can press its buttons:
// from the read-only tree it works in the documents folder of a new HOME, "Create!" runs the
// installed converter there, and the message names the new file by its full path.
TEST_F(ReadOnlyCopy, TheInstalledWizardCreatesADatabaseInTheDocumentsFolder) {
    QTemporaryDir home;
    WorkingFolder::Situation situation;
    situation.programDir = QDir(tree).filePath(QStringLiteral("bin"));
    situation.installMarker =
        QStringLiteral("../share/applications/") + kAppId + QStringLiteral(".desktop");
    situation.programDirWritable = false;
    situation.documentsDir = home.filePath(QStringLiteral("Documents"));
    const WorkingFolder folder = WorkingFolder::choose(situation);
    ASSERT_EQ(folder.reason(), WorkingFolder::Reason::Installed);
    ASSERT_TRUE(folder.makeReady().ok());
    const QStringList treeBefore = filesUnder(tree);

    FakeDialogs dialogs;
    {
        WizardWindow wizard(folder.path(), &dialogs,
                            WorkingFolder::converterPath(situation.programDir, QString()),
                            folder.scratchPath());
        auto click = [&](const char* name) {
            wizard.findChild<QPushButton*>(QLatin1String(name))->click();
        };
        click("Command1_0");
        wizard.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("games"));
        click("Command2");
        click("Command3_2");
        dialogs.files.push_back(
            testfiles::picture(home.filePath(QStringLiteral("a.png")), {{0, 0}}));
        click("Command4_1");
        click("Command4_0");
        click("Command3_0");
        wizard.close();
    }
    QDir::setCurrent(QDir::tempPath());
    const QString created = QDir(folder.path()).filePath(QStringLiteral("games.9xy"));
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, QStringLiteral("Done!\nDatabase created in ") + created);
    EXPECT_EQ(created, home.filePath(QStringLiteral("Documents/Kestrane icons/games.9xy")));
    EXPECT_TRUE(testfiles::readCalcFile(created));
    EXPECT_EQ(filesUnder(folder.path()), QStringList{QStringLiteral("games.9xy")})
        << "the database alone, no scratch file, among the user's documents";
    EXPECT_EQ(filesUnder(tree), treeBefore);
}

} // namespace
