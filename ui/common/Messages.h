#pragma once

#include "Result.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstddef>

// The texts of the window's boxes, in one place for the translators. Each returns the text in
// the language loaded (English, the source, when none is).
class Messages {
    Q_DECLARE_TR_FUNCTIONS(Messages)
public:
    static QString windowTitle();
    // The one name of the product: the boxes' title, the desktop's menu entry, About.
    static QString productName();

    // The folder's lock.
    static QString anotherWizard(qint64 pid);
    static QString folderHeld(const QString& who, const QString& folder, const QString& lock);
    static QString folderNotWritable(const QString& folder, const QString& failure,
                                     const QString& lock);

    static QString closeWithChanges();
    // No file manager opened folder: its path, for the user to copy.
    static QString folderNotOpened(const QString& folder);
    static QString createAndClose();
    static QString closeWithoutCreating();
    static QString cancelClosing();
    // The same question before another database takes the window's place.
    static QString createAndContinue();
    static QString discardChanges();
    // The copy of a database a run left unwritten.
    static QString recoveryQuestion(const QString& name, int icons);
    static QString restoreCopy();
    static QString discardCopy();
    static QString recoveryUnreadable(const QString& path, const QString& why);
    static QString recoveryNotWritten(const QString& path, const QString& why);
    // At the end of a run, on standard error: nothing is left to keep the changes.
    static QString recoveryLost(const QString& path, const QString& why);
    static QString tooLarge(std::size_t bytes, std::size_t maxBytes);
    static QString databaseFull(int maxEntries);
    static QString unreadPictures(const QStringList& paths);
    static QString notAPicture(const QString& iconFile);
    // Why a picture cannot be used, in the window's language: the file, then on a line of its own
    // what the failure's kind says. The reader's own English text never reaches the window.
    static QString pictureFailure(FailureKind kind, const QString& file);
    // The same on one line, for a status line.
    static QString pictureFailureLine(FailureKind kind, const QString& fileName);
    // Why the icon made of a picture could not be written in folder.
    static QString iconNotWritten(FailureKind kind, const QString& folder);
    static QString chooseAnIcon();

    // The pixel editor closed with changes.
    static QString drawingHasChanges();
    static QString useDrawing();
    static QString discardDrawing();
    static QString keepDrawing();

    // "Create!"
    static QString unableToCreate(const QString& why);
    static QString emptyDatabase();
    static QString overwrite(const QString& fileName);
    static QString createdIn(const QString& target);
    static QString done(const QString& target);
    static QString sendToCalculator();
    static QString showInFolder();
    // "Done!" for a database opened from another file: the offer to write over it as well.
    static QString openedFrom(const QString& path);
    static QString writeOverOpened(const QString& fileName);
    static QString notWrittenOver(const QString& path);
    static QString createAs();
    // "Create as…": calculator files of the model's extension (".89y").
    static QString calculatorFileFilter(const QString& extension);

    // "Open Database" and "Merge".
    static QString tooManyIcons(std::size_t count, int maxEntries);
    static QString noIconAdded(const QString& why, const QString& path);
    static QString droppedFromRecent(const QString& reason);
    // A TI-89 file merged into a TI-92 Plus / Voyage 200 database made it a TI-89 one.
    static QString madeTi89(const QString& fileName);
    // Before "Create!": the entries whose comments the model cannot hold, one line each.
    static QString entryLine(int k, const QString& name, const QString& comment);
    static QString commentsTooLong(const QString& model, int limit, const QStringList& entries);

    // "Icons for the calculator's programs…", when the choice is refused whole.
    static QString programsDoNotFit(std::size_t count, int maxEntries);
    static QString programsTooLarge(std::size_t count, std::size_t bytes, std::size_t maxBytes);
    static QString programIconsNotSaved(const QString& why);

    // The command line of the wizard.
    static QString description();
    static QString helpOption();
    static QString versionOption();
    static QString folderOption(const QString& documentsSubfolder, const QString& scratchSubfolder);
    static QString fileArgument();
    static QString oneFileAtMost();
    static QString folderNotUtf8();

private:
    static QString picturePredicate(FailureKind kind);
};
