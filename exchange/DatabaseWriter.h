#pragma once

#include "ConverterRunner.h"
#include "IconCanvas.h"
#include "IconDatabase.h"
#include "UserDialogs.h"

#include <QString>

// "Create!": writes the database's payload to "temp.bdd" in the program directory, has the
// converter wrap it into "ksicons" + extension, and renames that to the database's name. Every
// outcome reaches the user as a message; no file the user had is lost on any path.
class DatabaseWriter {
public:
    enum class Outcome { Created, Refused, Declined, Failed };

    static constexpr int kDefaultTimeoutMs = 30000;

    DatabaseWriter(const IconDatabase& db, IconCanvas& canvas, UserDialogs& dialogs,
                   ConverterRunner& runner, QString programDir);

    void setTimeoutMs(int timeoutMs) { timeoutMs_ = timeoutMs; }

    Outcome createDatabaseFile();

    // The converter's path in the program directory.
    static QString converterPath(const QString& programDir);

private:
    Outcome fail(const QString& firstLine);
    Outcome failFile(const QString& what, const QString& file, const QString& reason);
    QString path(const QString& name) const;

    const IconDatabase& db_;
    IconCanvas& canvas_;
    UserDialogs& dialogs_;
    ConverterRunner& runner_;
    QString programDir_;
    int timeoutMs_ = kDefaultTimeoutMs;
};
