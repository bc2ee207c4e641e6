#pragma once

#include "DatabaseView.h"
#include "IconCanvas.h"
#include "IconDatabase.h"
#include "UserDialogs.h"

#include <QString>

#include <set>
#include <string>

// "Open Database" and "Merge": appends the icons of a calculator file to the open database,
// writes the window through the view, and turns each new icon into a scratch picture in the
// program directory. A file that cannot be read whole appends nothing.
class DatabaseReader {
public:
    enum class Outcome { Appended, Cancelled, Rejected };

    static constexpr const char* kFilter = "TI data (*.89y;*,9xy)|*.89y;*.9xy|";

    DatabaseReader(IconDatabase& db, IconCanvas& canvas, UserDialogs& dialogs, DatabaseView& view,
                   QString programDir);

    Outcome readDatabaseFile();

    // The database name a file gives: its name after the last separator, less the last four
    // characters when it is longer than four.
    static std::string nameFromPath(const QString& path);

private:
    std::set<std::string> scratchNamesInUse() const;
    Outcome reject(const QString& path, const QString& reason);

    IconDatabase& db_;
    IconCanvas& canvas_;
    UserDialogs& dialogs_;
    DatabaseView& view_;
    QString programDir_;
};
