/*
 * Builds every text the window and the command line show, each through tr() in the Messages
 * context, so an installed catalogue replaces the English source. Most texts combine one or more
 * translated sentences with file names, reasons or numbers filled in by arg(). Those parts are
 * joined by newlines outside the translated strings. Byte counts pass through the local bytes
 * helper, which writes them in the loaded language's number format. The picture-failure texts
 * share one private predicate per FailureKind. No state is kept, so a text reflects whatever
 * catalogue is installed when it is called.
 */
#include "Messages.h"

#include "Translations.h"

namespace {

// QLocale::toString has no std::size_t overload, hence the cast; with no catalogue loaded the
// English locale groups digits, so 1234567 becomes "1,234,567".
QString bytes(std::size_t n) {
    return translations::numberLocale().toString(static_cast<qulonglong>(n));
}

} // namespace

QString Messages::windowTitle() {
    return tr("Database Wizard for Kestrane");
}

QString Messages::productName() {
    // As the desktop's menu entry names it, in the user's language.
    return tr("Kestrane Icon Wizard");
}

// A pid of zero or below leaves the process out: 4321 gives "(process 4321)", 0 gives the bare
// name.
QString Messages::anotherWizard(qint64 pid) {
    return pid > 0 ? tr("Another Database Wizard (process %1)").arg(pid)
                   : tr("Another Database Wizard");
}

QString Messages::folderHeld(const QString& who, const QString& folder, const QString& lock) {
    // The multi-argument arg() fills %1 to %3 in one pass, so a folder name that itself contains
    // "%2" is not substituted again; the second sentence is a separate source string joined by a
    // newline.
    return tr("%1 is working in %2: it holds %3.").arg(who, folder, lock) + QLatin1Char('\n') +
           tr("Close it first, or work in another folder.");
}

QString Messages::folderNotWritable(const QString& folder, const QString& failure,
                                    const QString& lock) {
    return tr("The folder %1 cannot be written: %2 (its lock %3 cannot be made).")
               .arg(folder, failure, lock) +
           QLatin1Char('\n') + tr("Free some space there, or work in another folder.");
}

QString Messages::folderNotOpened(const QString& folder) {
    // The path is appended untranslated after the newline so it can be copied exactly as it is.
    return tr("No file manager opened the folder. Its path, to copy:") + QLatin1Char('\n') + folder;
}

QString Messages::closeWithChanges() {
    return tr("The database has changes that \"Create!\" has not written yet.");
}

QString Messages::createAndClose() {
    return tr("&Create! and close");
}

QString Messages::closeWithoutCreating() {
    return tr("Close &without creating");
}

QString Messages::createAndContinue() {
    return tr("&Create! and continue");
}

QString Messages::discardChanges() {
    return tr("&Discard");
}

QString Messages::cancelClosing() {
    return tr("Cancel");
}

QString Messages::recoveryQuestion(const QString& name, int icons) {
    // Exactly one icon takes the singular sentence; every other count, zero included, takes the
    // plural one, e.g. 3 gives "(3 icons)".
    const QString lost =
        icons == 1 ? tr("The last run in this folder ended before \"Create!\" wrote its changes to "
                        "the database \"%1\" (one icon).")
                         .arg(name)
                   : tr("The last run in this folder ended before \"Create!\" wrote its changes to "
                        "the database \"%1\" (%2 icons).")
                         .arg(name)
                         .arg(icons);
    return lost + QLatin1Char('\n') +
           tr("Restore that database as it was, or discard the changes?");
}

QString Messages::restoreCopy() {
    return tr("&Restore");
}

QString Messages::discardCopy() {
    return tr("&Discard");
}

QString Messages::recoveryUnreadable(const QString& path, const QString& why) {
    return tr("The copy of the database the last run left, %1, cannot be read: %2. It was "
              "removed.")
        .arg(path, why);
}

QString Messages::recoveryNotWritten(const QString& path, const QString& why) {
    // The \n inside the source string keeps both sentences in one translatable text, unlike the
    // texts that join two tr() calls.
    return tr("The copy that keeps the changes safe until \"Create!\" cannot be written to %1: "
              "%2.\nA crash now would lose them; free some space there.")
        .arg(path, why);
}

QString Messages::recoveryLost(const QString& path, const QString& why) {
    return tr("The changes \"Create!\" has not written are lost: the copy that would keep them "
              "cannot be written to %1: %2.")
        .arg(path, why);
}

QString Messages::drawingHasChanges() {
    return tr("The drawing has changes. Use it for the icon, or discard them?");
}

QString Messages::useDrawing() {
    return tr("&Use the drawing");
}

QString Messages::discardDrawing() {
    return tr("&Discard");
}

QString Messages::keepDrawing() {
    return tr("&Keep drawing");
}

QString Messages::tooLarge(std::size_t n, std::size_t maxBytes) {
    // Both counts go through bytes(), so they share the language's digit grouping: n 70000 and
    // maxBytes 65536 read "70,000" and "65,536" in English.
    return tr("The icons now take %1 bytes; one calculator file holds at most %2.\n\"Create!\" "
              "will refuse the database until some icons are deleted.")
        .arg(bytes(n), bytes(maxBytes));
}

QString Messages::databaseFull(int maxEntries) {
    return tr("The database holds %1 icons, as many as it can.").arg(maxEntries);
}

QString Messages::unreadPictures(const QStringList& paths) {
    // The heading ends in its own newline, so the paths follow one per line with none after the
    // last.
    return tr("These files are no pictures that can be read, and were not added:\n") +
           paths.join(QLatin1Char('\n'));
}

QString Messages::notAPicture(const QString& iconFile) {
    // Delegates with NotAPicture, whose predicate is the generic sentence after the switch.
    return pictureFailure(FailureKind::NotAPicture, iconFile);
}

// What follows a picture's name, for each way reading it fails.
QString Messages::picturePredicate(FailureKind kind) {
    // Every enumerator is listed and there is no default; only four kinds have their own wording,
    // and the rest leave the switch.
    switch (kind) {
    case FailureKind::Unreadable:
        return tr("cannot be read.");
    case FailureKind::NotARegularFile:
        return tr("is not a regular file.");
    case FailureKind::TooLarge:
        return tr("is too large for a picture.");
    case FailureKind::TooManyPixels:
        return tr("has too many pixels to be decoded.");
    case FailureKind::Other:
    case FailureKind::NotADatabase:
    case FailureKind::NotAPicture:
    case FailureKind::Unwritable:
    case FailureKind::NoFreeName:
    case FailureKind::NoIconGrid:
    case FailureKind::NoCalculator:
    case FailureKind::CableUnavailable:
    case FailureKind::CalculatorStopped:
    case FailureKind::NoSuchVariable:
    case FailureKind::VariableRefused:
    case FailureKind::WrongCalculator:
    case FailureKind::Cancelled:
        break;
    }
    // Reached by Other, NotAPicture and every kind that is not about reading a picture.
    return tr("is not a picture that can be read.");
}

QString Messages::pictureFailure(FailureKind kind, const QString& file) {
    // File on one line and predicate on the next, for boxes.
    return file + QLatin1Char('\n') + picturePredicate(kind);
}

QString Messages::pictureFailureLine(FailureKind kind, const QString& fileName) {
    // A single space instead of the newline, e.g. "a.png is too large for a picture."
    return fileName + QLatin1Char(' ') + picturePredicate(kind);
}

QString Messages::iconNotWritten(FailureKind kind, const QString& folder) {
    // Only NoFreeName adds a reason; every other kind, picture or not, gets the bare sentence.
    return kind == FailureKind::NoFreeName
               ? tr("The icon could not be written in %1: every name for it is taken.").arg(folder)
               : tr("The icon could not be written in %1.").arg(folder);
}

QString Messages::chooseAnIcon() {
    return tr("Please choose an icon");
}

QString Messages::unableToCreate(const QString& why) {
    // why comes first as given, untranslated, with the fixed verdict below it.
    return why + QLatin1Char('\n') + tr("Unable to create database.");
}

QString Messages::emptyDatabase() {
    return tr("Empty database");
}

QString Messages::overwrite(const QString& fileName) {
    // The name is concatenated before a translated fragment rather than filled into a placeholder,
    // so every translation keeps the name at the start.
    return fileName + tr(" already exists.") + QLatin1Char('\n') + tr("Overwrite existing file?");
}

QString Messages::createdIn(const QString& target) {
    return tr("Database created in ") + target;
}

QString Messages::done(const QString& target) {
    // Reuses createdIn so the box's second line matches that text exactly.
    return tr("Done!") + QLatin1Char('\n') + createdIn(target);
}

QString Messages::sendToCalculator() {
    return tr("Send to calculator\u2026");
}

QString Messages::showInFolder() {
    return tr("Show in &folder");
}

QString Messages::openedFrom(const QString& path) {
    return tr("The database was opened from %1.").arg(path);
}

QString Messages::writeOverOpened(const QString& fileName) {
    return tr("&Write over %1 too").arg(fileName);
}

QString Messages::notWrittenOver(const QString& path) {
    return tr("%1 was not written over; it is as it was.").arg(path);
}

QString Messages::createAs() {
    return tr("Create as");
}

QString Messages::calculatorFileFilter(const QString& extension) {
    // Only the description is translated; the pattern is appended literally, so ".89y" gives
    // "Calculator file (*.89y)|*.89y|", the pipe-separated form UserDialogs::FileChoice takes.
    return tr("Calculator file (*%1)").arg(extension) + QStringLiteral("|*") + extension +
           QLatin1Char('|');
}

QString Messages::tooManyIcons(std::size_t count, int maxEntries) {
    // Chained arg() calls fill %1 with count, then %2 with maxEntries.
    return tr("holds %1 icons: with them the database would have more than %2.")
        .arg(count)
        .arg(maxEntries);
}

QString Messages::madeTi89(const QString& fileName) {
    return tr("%1 is a TI-89 file: the database is a TI-89 one now.").arg(fileName);
}

QString Messages::entryLine(int k, const QString& name, const QString& comment) {
    // The three-argument tr() replaces %n with the comment's length and picks the plural form;
    // then k fills %1, and name and comment fill %2 and %3 in one pass: k 3, name "ab", comment
    // "hello" give 3. ab: "hello" (5 characters).
    return tr("%1. %2: \"%3\" (%n characters)", nullptr, static_cast<int>(comment.size()))
        .arg(k)
        .arg(name, comment);
}

QString Messages::commentsTooLong(const QString& model, int limit, const QStringList& entries) {
    // limit appears in both sentences; the listed entries, one per line, sit between them.
    return tr("A %1 comment holds %2 characters; these are longer:").arg(model).arg(limit) +
           QLatin1Char('\n') + entries.join(QLatin1Char('\n')) + QLatin1Char('\n') +
           tr("Shorten them to %1 characters? (No goes back.)").arg(limit);
}

QString Messages::noIconAdded(const QString& why, const QString& path) {
    // why stands above the line that names the file none of whose icons were added.
    return why + QLatin1Char('\n') + tr("No icon of %1 was added.").arg(path);
}

QString Messages::programsDoNotFit(std::size_t count, int maxEntries) {
    return tr("With %1 more icons the database would have more than %2; no icon was added.")
        .arg(count)
        .arg(maxEntries);
}

QString Messages::programsTooLarge(std::size_t count, std::size_t n, std::size_t maxBytes) {
    // count fills %1 first, then the two byte counts fill %2 and %3 through bytes().
    return tr("With %1 more icons the icons would take %2 bytes; one calculator file holds at "
              "most %3. No icon was added.")
        .arg(count)
        .arg(bytes(n), bytes(maxBytes));
}

QString Messages::programIconsNotSaved(const QString& why) {
    return why + QLatin1Char('\n') + tr("No icon was added.");
}

QString Messages::droppedFromRecent(const QString& reason) {
    return reason + QLatin1Char('\n') + tr("It was taken off the list of recent databases.");
}

QString Messages::description() {
    return tr("Builds and edits icon databases for Kestrane, the desktop shell of the TI-89, "
              "TI-92 Plus and Voyage 200.");
}

QString Messages::helpOption() {
    return tr("Shows this help.");
}

QString Messages::versionOption() {
    return tr("Shows the version.");
}

QString Messages::folderOption(const QString& documentsSubfolder, const QString& scratchSubfolder) {
    // The source text names %2 before %1; the multi-argument arg() still maps documentsSubfolder
    // to %1 and scratchSubfolder to %2.
    return tr("Writes the databases in <dir>, created when missing, and keeps the scratch files "
              "in <dir>/%2. Without it: beside the program in its build folder, else \"%1\" in "
              "the documents folder.")
        .arg(documentsSubfolder, scratchSubfolder);
}

QString Messages::fileArgument() {
    return tr("A database (.89y, .9xy or .v2y) to open.");
}

QString Messages::oneFileAtMost() {
    return tr("one file at most");
}

QString Messages::folderNotUtf8() {
    return tr("the --folder name is not valid UTF-8; rename the folder or choose another one");
}
