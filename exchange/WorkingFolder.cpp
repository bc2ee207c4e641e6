#include "WorkingFolder.h"

#include "QtStrings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

const QLatin1String kConverter("ttbin2oth");

// Compares folders through symbolic links: with a merged /usr, /bin is /usr/bin.
QString canonicalFolder(const QString& dir) {
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(dir).absolutePath()) : canonical;
}

bool isExecutableFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

WorkingFolder WorkingFolder::choose(const Situation& s) {
    if (!s.explicitFolder.isEmpty()) {
        return {QDir::cleanPath(QDir(s.explicitFolder).absolutePath()), Reason::Explicit};
    }
    const QString inDocuments = QDir(s.documentsDir).filePath(QLatin1String(kDocumentsSubfolder));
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
    s.programDirWritable = QFileInfo(s.programDir).isWritable();
    s.documentsDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (s.documentsDir.isEmpty()) {
        s.documentsDir = QDir::homePath();
    }
    s.explicitFolder = explicitFolder;
    return s;
}

QString WorkingFolder::converterPath(const QString& programDir, const QString& installedBinDir) {
    const QString beside = QDir(programDir).filePath(kConverter);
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
    if (reason_ == Reason::ProgramFolder) {
        return path_;
    }
    return QDir(path_).filePath(QLatin1String(kScratchSubfolder));
}

Status WorkingFolder::makeReady() const {
    if (!QDir().mkpath(path_)) {
        return failure(toStdString(QStringLiteral("Cannot create the folder %1").arg(path_)));
    }
    if (!QFileInfo(path_).isWritable()) {
        return failure(toStdString(QStringLiteral("Cannot write in the folder %1").arg(path_)));
    }
    const QString scratch = scratchPath();
    if (scratch != path_ && !QFileInfo(scratch).isDir() &&
        ::mkdir(QFile::encodeName(scratch).constData(), 0700) != 0) {
        // A full disk or one without free inodes shows here first.
        const int error = errno;
        return failure(toStdString(
            QStringLiteral("Cannot create the folder %1: %2")
                .arg(scratch, error == EEXIST ? QStringLiteral("a file of that name is in the way")
                                              : QString::fromLocal8Bit(std::strerror(error)))));
    }
    return {};
}
