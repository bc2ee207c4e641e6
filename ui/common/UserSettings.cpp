/*
 * Opens the user's settings file anew for each read or write, refusing it when it exists but is
 * not a regular file, and then works through QSettings in INI format. Recent databases are kept as
 * one byte array of names joined by NUL, with a fallback to an older text list. Reading drops
 * empty and duplicate names and keeps the first kRecentDatabases. rememberDatabase and
 * forgetDatabase reread that list before writing it back. The explorer size is kept only when it
 * is valid and non-empty.
 */
#include "UserSettings.h"

#include "QtStrings.h"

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

QString filePath() {
    // With neither name set, the file is ksicons/ksicons.conf in the config folder; with only an
    // organization, both parts use it.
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
    // stat follows symbolic links, so a link to a regular file passes; when stat fails, as for a
    // missing file, QSettings is still opened.
    if (stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // Said once per file and run: the dialogs ask for the settings often.
        static QSet<QString> told;
        // The key holds device, inode and file type besides the path, so the same path replaced by
        // a different non-regular file is reported again.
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

// Earlier runs kept the names as text, where a name that is not UTF-8 became U+FFFD and so
// named another file; such an entry is dropped. Now each name keeps its exact bytes: the names
// joined by the one byte no file name holds.
const QString kRecentTextKey = QStringLiteral("recent/databases");
const QString kRecentBytesKey = QStringLiteral("recent/databaseFiles");
constexpr char kNameSeparator = '\0';

void storeRecent(QSettings& settings, const QStringList& paths) {
    QByteArray joined;
    for (const QString& path : paths) {
        if (!joined.isEmpty()) {
            // The separator goes only between names: one name stores no NUL, and an empty list
            // stores an empty array.
            joined += kNameSeparator;
        }
        joined += QByteArray::fromStdString(toStdString(path));
    }
    settings.setValue(kRecentBytesKey, joined);
    // With the byte key written and the text key gone, later reads never fall back to the text
    // list.
    settings.remove(kRecentTextKey);
}

QStringList storedRecent(const QSettings& settings) {
    QStringList paths;
    if (settings.contains(kRecentBytesKey)) {
        const QByteArray joined = settings.value(kRecentBytesKey).toByteArray();
        // An empty array splits into one empty name, which recentDatabases then drops.
        for (const QByteArray& name : joined.split(kNameSeparator)) {
            paths << toQString(name.toStdString());
        }
        return paths;
    }
    for (const QString& path : settings.value(kRecentTextKey).toStringList()) {
        if (!path.contains(QChar::ReplacementCharacter)) {
            paths << path;
        }
    }
    return paths;
}

} // namespace

QStringList recentDatabases() {
    const std::unique_ptr<QSettings> settings = open();
    if (!settings) {
        return {};
    }
    QStringList paths = storedRecent(*settings);
    // QString comparison treats null and empty as equal, so this drops every empty name.
    paths.removeAll(QString());
    paths.removeDuplicates();
    return paths.mid(0, kRecentDatabases);
}

void rememberDatabase(const QString& path) {
    const std::unique_ptr<QSettings> settings = open();
    if (!settings || path.isEmpty()) {
        return;
    }
    // Absolute paths make relative and absolute spellings one entry: with [a, b, c], remembering b
    // gives [b, a, c].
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
    // Nothing is written when the absolute path was not listed.
    if (paths.removeAll(QFileInfo(path).absoluteFilePath()) == 0) {
        return false;
    }
    storeRecent(*settings, paths);
    return true;
}

namespace {

const QString kExplorerSizeKey = QStringLiteral("explorer/size");

} // namespace

QSize explorerSize() {
    const std::unique_ptr<QSettings> settings = open();
    if (!settings) {
        return {};
    }
    const QSize size = settings->value(kExplorerSizeKey).toSize();
    // A missing or malformed value converts to an invalid size, and 0 x 0 is empty; both come back
    // as QSize().
    return size.isValid() && !size.isEmpty() ? size : QSize();
}

void rememberExplorerSize(const QSize& size) {
    const std::unique_ptr<QSettings> settings = open();
    if (!settings) {
        return;
    }
    if (size.isValid() && !size.isEmpty()) {
        settings->setValue(kExplorerSizeKey, size);
    } else {
        settings->remove(kExplorerSizeKey);
    }
}

} // namespace usersettings
