/*
 * Chooses the folder the wizard works in, finds the converter, and prepares the folder for use.
 * situationOfThisProgram gathers the running program's facts into a Situation, and choose turns
 * any Situation into a path and a Reason, so the choice can also be driven from a hand-built
 * Situation. scratchPath derives the scratch location from that Reason. makeReady creates the
 * folder, then a separate scratch folder with mode 0700, and checkPrivate judges whatever actually
 * sits at that name. converterPath looks beside the executable first, then in the install folder.
 */
#include "WorkingFolder.h"

#include "QtStrings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// The same file name is looked for beside the executable and in the install folder.
const QLatin1String kConverter("ttbin2oth");

// Compares folders through symbolic links: with a merged /usr, /bin is /usr/bin.
QString canonicalFolder(const QString& dir) {
    // canonicalFilePath is empty for a path that does not exist; the cleaned absolute path then
    // still lets two spellings compare equal, e.g. "build/../bin" and "bin" from the same working
    // folder.
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(dir).absolutePath()) : canonical;
}

// isFile keeps out a directory, whose execute bit would otherwise pass.
bool isExecutableFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

QString userName(uid_t uid) {
    // If the lookup fails or finds no entry, the numeric form is used instead, e.g. "user 1001".
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        return QString::fromLocal8Bit(found->pw_name);
    }
    return QStringLiteral("user %1").arg(uid);
}

// Whether the scratch folder, made or found at path, is the user's own: opened without following
// a link, then judged by what was opened.
Status checkPrivate(const QString& path) {
    const auto refused = [&path](const QString& why) {
        return failure(toStdString(QStringLiteral("Cannot use the folder %1: %2, and the wizard "
                                                  "keeps its own files only in a folder of its "
                                                  "own that nobody else can write; nothing was "
                                                  "changed in it")
                                       .arg(path, why)));
    };
    // O_PATH: a folder of another user may refuse to be read, and still tell its owner.
    const QByteArray name = QFile::encodeName(path);
    // O_NOFOLLOW makes a link at the last component fail to open rather than be followed, so the
    // ownership judged below belongs to the entry itself.
    const int fd = ::open(name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // errno is saved before lstat can overwrite it.
        const int error = errno;
        struct stat named {};
        // Only lstat tells a symbolic link apart from a plain file of that name, since both can
        // fail the open with ENOTDIR.
        if ((error == ELOOP || error == ENOTDIR) && ::lstat(name.constData(), &named) == 0 &&
            S_ISLNK(named.st_mode)) {
            return failure(toStdString(
                QStringLiteral("Cannot use the folder %1: it is a symbolic link, and the wizard "
                               "keeps its own files only in a folder of its own; nothing was "
                               "changed there nor where it points")
                    .arg(path)));
        }
        return failure(toStdString(
            QStringLiteral("Cannot create the folder %1: %2")
                .arg(path, error == ENOTDIR ? QStringLiteral("a file of that name is in the way")
                                            : QString::fromLocal8Bit(std::strerror(error)))));
    }
    struct stat opened {};
    // errno is read before close, which may change it.
    const int statted = ::fstat(fd, &opened);
    const int error = errno;
    ::close(fd);
    if (statted != 0) {
        return failure(toStdString(QStringLiteral("Cannot use the folder %1: %2")
                                       .arg(path, QString::fromLocal8Bit(std::strerror(error)))));
    }
    // Compared with the effective user, the one whose files the wizard writes.
    if (opened.st_uid != ::geteuid()) {
        return refused(QStringLiteral("it belongs to %1").arg(userName(opened.st_uid)));
    }
    // Example: mode 0775 has S_IWGRP set and is refused, and 1777 has S_IWOTH set and is refused;
    // 0700 passes.
    if ((opened.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return refused(QStringLiteral("others than its owner (%1) can write in it")
                           .arg(userName(opened.st_uid)));
    }
    return {};
}

} // namespace

// Precedence: an explicit folder, then an installed program, then a locked program folder, and
// only then the program folder itself.
WorkingFolder WorkingFolder::choose(const Situation& s) {
    if (!s.explicitFolder.isEmpty()) {
        // A relative --folder is resolved against the current working folder, e.g. "out/../icons"
        // becomes "<cwd>/icons".
        return {QDir::cleanPath(QDir(s.explicitFolder).absolutePath()), Reason::Explicit};
    }
    const QString inDocuments = QDir(s.documentsDir).filePath(QLatin1String(kDocumentsSubfolder));
    // An empty bin dir or marker skips its own test, so with both empty the program never counts
    // as installed.
    const bool installed = (!s.installedBinDir.isEmpty() &&
                            canonicalFolder(s.programDir) == canonicalFolder(s.installedBinDir)) ||
                           (!s.installMarker.isEmpty() &&
                            QFileInfo::exists(QDir(s.programDir).filePath(s.installMarker)));
    if (installed) {
        return {inDocuments, Reason::Installed};
    }
    if (!s.programDirWritable) {
        return {inDocuments, Reason::ProgramFolderLocked};
    }
    return {s.programDir, Reason::ProgramFolder};
}

WorkingFolder::Situation WorkingFolder::situationOfThisProgram(const QString& explicitFolder) {
    Situation s;
    s.programDir = QCoreApplication::applicationDirPath();
    s.installedBinDir = QStringLiteral(KSICONS_INSTALL_BINDIR);
    s.installMarker = QStringLiteral(KSICONS_INSTALL_MARKER);
    // Writability is sampled once here; choose relies on this snapshot.
    s.programDirWritable = QFileInfo(s.programDir).isWritable();
    s.documentsDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (s.documentsDir.isEmpty()) {
        // With no documents location, the subfolder is made in the home folder.
        s.documentsDir = QDir::homePath();
    }
    s.explicitFolder = explicitFolder;
    return s;
}

QString WorkingFolder::converterPath(const QString& programDir, const QString& installedBinDir) {
    const QString beside = QDir(programDir).filePath(kConverter);
    // With no install folder known, the path beside the executable is returned without further
    // checks.
    if (isExecutableFile(beside) || installedBinDir.isEmpty()) {
        return beside;
    }
    const QString installed = QDir(installedBinDir).filePath(kConverter);
    return isExecutableFile(installed) ? installed : beside;
}

QString WorkingFolder::converterOfThisProgram() {
    return converterPath(QCoreApplication::applicationDirPath(),
                         QStringLiteral(KSICONS_INSTALL_BINDIR));
}

QString WorkingFolder::scratchPath() const {
    // Only this reason uses the folder itself; every other reason gets the hidden subfolder.
    if (reason_ == Reason::ProgramFolder) {
        return path_;
    }
    return QDir(path_).filePath(QLatin1String(kScratchSubfolder));
}

Status WorkingFolder::makeReady() const {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(path_)) {
        return failure(toStdString(QStringLiteral("Cannot create the folder %1").arg(path_)));
    }
    if (!QFileInfo(path_).isWritable()) {
        return failure(toStdString(QStringLiteral("Cannot write in the folder %1").arg(path_)));
    }
    const QString scratch = scratchPath();
    // The two paths are equal only for Reason::ProgramFolder, which needs no privacy check.
    if (scratch == path_) {
        return {};
    }
    // Whatever takes the name already, a folder, a link or a file, is judged as it is.
    if (::mkdir(QFile::encodeName(scratch).constData(), 0700) != 0 && errno != EEXIST) {
        // A full disk or one without free inodes shows here first.
        const int error = errno;
        return failure(
            toStdString(QStringLiteral("Cannot create the folder %1: %2")
                            .arg(scratch, QString::fromLocal8Bit(std::strerror(error)))));
    }
    // An EEXIST from mkdir is let through, so an entry made earlier, by anyone, is judged here.
    return checkPrivate(scratch);
}
