#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

// The one place that opens the user's settings of the program (the remembered folders, the
// cable kind). They are read and written only when their file is a regular file or absent:
// anything else (a FIFO would block every read, and with it the window) is ignored, with one
// line on standard error.
namespace usersettings {

// The settings file: the application's file of the organization in the user's config folder,
// as QSettings names it (the organization is "ksicons" when none is set).
QString filePath();

// The settings, or null when their file is there but is no regular file.
std::unique_ptr<QSettings> open();

// The databases opened or created last, the latest first, at most kRecentDatabases.
constexpr int kRecentDatabases = 8;
QStringList recentDatabases();
// Puts path first in the list.
void rememberDatabase(const QString& path);
// Takes path off the list; true when it was on it.
bool forgetDatabase(const QString& path);

// The size the wizard's window grew to on the explorer, for the next run; an invalid size when
// none is kept.
QSize explorerSize();
// Keeps size; an invalid size forgets it.
void rememberExplorerSize(const QSize& size);

} // namespace usersettings
