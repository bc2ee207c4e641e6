/*
 * Appends the records of a calculator file the user picks to the open database, all of them or
 * none, and only then updates the window and writes each record's bitmap as a scratch picture in
 * the program directory. Scratch names are chosen against those the database already uses and
 * those given earlier in the same read, so no two entries share a picture. A picture that cannot
 * be written leaves its entry in place and is reported once, by the first such name.
 */
#include "DatabaseReader.h"

#include "CalculatorFile.h"
#include "IconCodec.h"
#include "QtStrings.h"

#include <QDir>
#include <QFileInfo>

DatabaseReader::DatabaseReader(IconDatabase& db, IconCanvas& canvas, UserDialogs& dialogs,
                               DatabaseView& view, QString programDir)
    : db_(db), canvas_(canvas), dialogs_(dialogs), view_(view), programDir_(std::move(programDir)) {
}

std::string DatabaseReader::nameFromPath(const QString& path) {
    // lastIndexOf gives -1 when there is no separator, so +1 starts at 0. For example
    // "C:\icons\Tools.89y" gives "Tools.89y", then "Tools", while "a.b" keeps all three
    // characters.
    QString name = path.mid(
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1);
    if (name.size() > 4) {
        name.chop(4);
    }
    return toStdString(name);
}

std::set<std::string> DatabaseReader::scratchNamesInUse() const {
    // Scratch pictures are named relative to the program directory; a path the user picked
    // there by its full name is the same file.
    const QDir programDir(programDir_);
    std::set<std::string> names;
    for (const IconEntry& e : db_.entries()) {
        const QFileInfo file(programDir, toQString(e.iconFile));
        // A relative icon file lands in the program directory unless it names a subfolder; a full
        // path that points elsewhere is left out.
        if (file.absolutePath() == programDir.absolutePath()) {
            names.insert(toStdString(file.fileName()));
        }
    }
    return names;
}

DatabaseReader::Outcome DatabaseReader::reject(const QString& path, const QString& reason) {
    dialogs_.message(path + QLatin1Char('\n') + reason, UserDialogs::Icon::None);
    return Outcome::Rejected;
}

DatabaseReader::Outcome DatabaseReader::readDatabaseFile() {
    // Set again after the dialog as well, so whatever directory it leaves current, the steps below
    // start from the program directory.
    QDir::setCurrent(programDir_);
    const QString path = dialogs_.openFile(QLatin1String(kFilter), 1);
    QDir::setCurrent(programDir_);
    if (path.isEmpty()) {
        return Outcome::Cancelled;
    }
    // The name is taken before the file is tested, so a file that proves no database names it.
    if (db_.dbName.empty()) {
        db_.dbName = nameFromPath(path);
        view_.showDatabaseName(db_.dbName);
    }

    const CalculatorFile::Result file = CalculatorFile::read(path);
    if (const QString problem = CalculatorFile::problem(file); !problem.isEmpty()) {
        return reject(path, problem);
    }
    const PayloadReadResult& read = file.payload;

    const int old = db_.entryCount();
    std::set<std::string> inUse = scratchNamesInUse();
    std::vector<IconEntry> entries;
    entries.reserve(read.records.size());
    for (const PayloadRecord& r : read.records) {
        // Numbers continue after the entries already there: with 3 entries and two records, k is 4
        // and then 5.
        const int k = old + static_cast<int>(entries.size()) + 1;
        const std::string scratch = scratchPictureName(k, inUse);
        inUse.insert(scratch);
        entries.push_back({r.name, r.comment, scratch, r.recordSize});
    }
    // When appending fails, the database, the lists and the pictures stay as they were; only the
    // name set above remains.
    if (!db_.appendEntries(entries)) {
        return reject(path, QStringLiteral("holds %1 icons: with them the database would have "
                                           "more than %2.")
                                .arg(entries.size())
                                .arg(IconDatabase::kMaxEntries));
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        view_.appendToLists(old + static_cast<int>(i) + 1, entries[i].name);
    }
    view_.showSummaryPage();
    // Only a path ending in "89y" changes the model; any other file keeps the model already
    // chosen.
    if (path.endsWith(QLatin1String("89y"))) {
        db_.targetModel = TargetModel::Ti89;
    }
    view_.showSummary(db_);

    QString unsaved;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString name = toQString(entries[i].iconFile);
        // A failed picture does not stop the loop, and the outcome is still Appended.
        if (!decodeIcon(canvas_, read.records[i].bitmap,
                        toStdString(QDir(programDir_).filePath(name))) &&
            unsaved.isEmpty()) {
            unsaved = name;
        }
    }
    if (!unsaved.isEmpty()) {
        dialogs_.message(QStringLiteral("The icon pictures cannot be saved in %1 (%2 and "
                                        "perhaps others).")
                             .arg(QDir::toNativeSeparators(programDir_), unsaved),
                         UserDialogs::Icon::Critical);
    }
    return Outcome::Appended;
}
