/*
 * Finds the wizard's own settings file under the user's generic configuration folder, opens it as
 * one INI file, and keeps in it a list of recently used databases, newest first. Every read and
 * every write opens the file anew through open(), which gives null when something other than a
 * regular file stands at that path; the list functions then do nothing and report nothing stored.
 * rememberDatabase and forgetDatabase read the cleaned list through recentDatabases, change it,
 * and write it back whole.
 */
#include "UserSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>
#include <sys/stat.h>

namespace usersettings {

// With neither name set, organization becomes "ksicons" and application takes that too, so the
// path ends in "ksicons/ksicons.conf"; with only the organization set, the file is named after it.
QString filePath() {
    const QString organization = QCoreApplication::organizationName().isEmpty()
                                     ? QStringLiteral("ksicons")
                                     : QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName().isEmpty()
                                    ? organization
                                    : QCoreApplication::applicationName();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(organization + QLatin1Char('/') + application + QStringLiteral(".conf"));
}

std::unique_ptr<QSettings> open() {
    const QString path = filePath();
    struct stat st {};
    // A path that does not exist yet passes (stat fails), so QSettings creates the file on its
    // first write; only an existing directory, pipe or the like is refused.
    if (stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // Said once per file and run: the dialogs ask for the settings often.
        static QSet<QString> told;
        // Device, inode and file type are part of the key, so a different object later put at the
        // same path is reported again.
        const QString which = QStringLiteral("%1:%2:%3:%4")
                                  .arg(path)
                                  .arg(st.st_dev)
                                  .arg(st.st_ino)
                                  .arg(st.st_mode & S_IFMT);
        if (!told.contains(which)) {
            told.insert(which);
            std::fprintf(stderr, "ksicons-wizard: settings ignored: %s is not a regular file\n",
                         QFile::encodeName(path).constData());
        }
        return nullptr;
    }
    // This one file, in the format QSettings uses for it, without the organization-wide and
    // system-wide files QSettings would also read.
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

namespace {

const QString kRecentKey = QStringLiteral("recent/databases");

void storeRecent(QSettings& settings, const QStringList& paths) {
    settings.setValue(kRecentKey, paths);
}

} // namespace

QStringList recentDatabases() {
    const std::unique_ptr<QSettings> settings = open();
    if (!settings) {
        return {};
    }
    // Empty entries are dropped, a repeated path keeps its first (newest) place, and no more than
    // kRecentDatabases paths come back.
    QStringList paths = settings->value(kRecentKey).toStringList();
    paths.removeAll(QString());
    paths.removeDuplicates();
    return paths.mid(0, kRecentDatabases);
}

void rememberDatabase(const QString& path) {
    const std::unique_ptr<QSettings> settings = open();
    if (!settings || path.isEmpty()) {
        return;
    }
    // Stored absolute, so a relative and an absolute name of one file count once; with [a, b, c]
    // stored, remembering b gives [b, a, c].
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = recentDatabases();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    storeRecent(*settings, paths.mid(0, kRecentDatabases));
}

bool forgetDatabase(const QString& path) {
    const std::unique_ptr<QSettings> settings = open();
    if (!settings) {
        return false;
    }
    QStringList paths = recentDatabases();
    // Compared in absolute form, as rememberDatabase stored it; a path not in the list leaves the
    // settings unwritten and gives false.
    if (paths.removeAll(QFileInfo(path).absoluteFilePath()) == 0) {
        return false;
    }
    storeRecent(*settings, paths);
    return true;
}

} // namespace usersettings
