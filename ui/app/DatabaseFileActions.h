#pragma once

#include "DatabaseCreator.h"
#include "IconDatabase.h"
#include "KeptTexts.h"
#include "UserDialogs.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class ConverterRunner;
class FileSystem;
class IconCanvas;

// "Create!", "Open Database" and "Merge" as the user sees them: the exchange layer does the
// work, this class asks the questions and turns every result into its message.
class DatabaseFileActions {
public:
    static constexpr const char* kDatabaseFilter = kepttexts::kDatabaseFilter;

    enum class CreateOutcome { Created, Refused, Declined, Failed };

    // What a file read gives the database; the window appends it as one undoable change.
    struct ReadOutcome {
        enum class Kind { Read, Cancelled, Rejected };
        Kind kind = Kind::Cancelled;
        QString path;                     // the file read
        std::optional<std::string> name;  // the database's name, taken from the file (Open, or
                                          // an unnamed database)
        std::vector<IconEntry> entries;   // to append, their pictures saved (Read)
        std::optional<TargetModel> model; // Open: the file's; Merge: a TI-89 file's, when it
                                          // differs from the database's
    };
    // Open puts the file's icons in place of the database's; Merge appends them.
    enum class Reading { Open, Merge };

    // folder receives the calculator files; scratch (folder when empty) the scratch files;
    // converter is the converter's path.
    DatabaseFileActions(const IconDatabase& db, UserDialogs& dialogs, FileSystem& files,
                        ConverterRunner& runner, QString folder, QString converter,
                        QString scratch = {});

    void setTimeoutMs(int timeoutMs) { creator_.setTimeoutMs(timeoutMs); }
    // Called as soon as "Create!" has put the file in place, before the boxes that follow: the
    // changes are written then, whatever happens while a box is up.
    void setOnCreated(std::function<void()> onCreated) { onCreated_ = std::move(onCreated); }

    // What follows a "Create!" that worked: the "Done!" box offering to send the file, or
    // nothing, when the file is to be sent at once.
    enum class AfterCreating { OfferSending, Nothing };
    CreateOutcome createDatabaseFile(IconCanvas& canvas,
                                     AfterCreating after = AfterCreating::OfferSending);
    // "Create as…": the same, into a folder and under a name the user chooses; the extension
    // is always the model's.
    CreateOutcome createDatabaseFileAs(IconCanvas& canvas);
    // The file the database was opened from, which "Done!" offers to write over as well when it
    // is not the file just made; empty for a new or received database.
    void setOpenedFrom(const QString& path) { openedFrom_ = path; }
    const QString& openedFrom() const { return openedFrom_; }
    // Where "Create!" writes.
    const QString& folder() const { return folder_; }
    // The file "Create!" writes for the database as it is named now.
    QString targetPath() const { return creator_.targetPath(db_); }

    // For a signal while "Create!" waits for the converter: the converter is killed and the
    // folder left as it was before, the file "Create!" was replacing included.
    void abandonCreating() { creator_.abandon(); }

    // Asks for a file, then reads it as readDatabaseFile(path, ...) does.
    ReadOutcome readDatabaseFile(IconCanvas& canvas, Reading reading);
    // Reads the icons of the calculator file at path as entries to go behind the database's
    // (Merge) or in their place (Open), all or none, and turns each into a scratch picture; the
    // database is left as it is.
    ReadOutcome readDatabaseFile(const QString& path, IconCanvas& canvas, Reading reading);
    // Writes the database's calculator file in the scratch folder, for sending: the working
    // folder, the remembered databases and the unwritten changes stay as they are. Empty when
    // it could not be written (a box has said why).
    QString createForSending(IconCanvas& canvas);

private:
    CreateOutcome fail(const std::string& firstLines);
    // Validates, encodes and writes the database to target; asks before replacing a file only
    // with askOverwrite (a save dialog has asked already).
    enum class Purpose { Keeping, Sending };
    CreateOutcome create(IconCanvas& canvas, AfterCreating after, const QString& target,
                         bool askOverwrite, Purpose purpose = Purpose::Keeping);
    // "Done!" with what can follow: sending, the folder, writing over the opened file.
    void offerAfterDone(const QString& target);

    const IconDatabase& db_;
    UserDialogs& dialogs_;
    FileSystem& files_;
    QString folder_;
    QString scratch_;
    QString openedFrom_;
    DatabaseCreator creator_;
    std::function<void()> onCreated_;
};
