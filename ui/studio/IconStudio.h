#pragma once

#include "Result.h"

#include <QImage>
#include <QString>

class UserDialogs;

// Turns what the user picks or draws into an icon's picture file. A 22 x 22 (or smaller)
// black-and-white picture is taken as it is; any other goes through the icon dialog, whose icon
// is written as a picture of the program's own in the scratch folder, never in the user's: only
// "Create!" brings it into the database. Drawings are written the same way.
class IconStudio {
public:
    // scratch is the private folder the made pictures stay in.
    IconStudio(QString scratch, UserDialogs& dialogs);

    struct Taken {
        enum class Kind {
            AsItIs,     // already an icon: path is the file picked
            Made,       // path is the new picture written
            Declined,   // the user keeps the picture: only its pure black top-left 22 x 22 counts
            Cancelled,  // nothing changes (a failed write has been told already)
            Unreadable, // failure says why
        };
        Kind kind;
        QString path;
        FailureKind failure = FailureKind::Other;
    };

    // replacing, when not empty, is the picture the same edit made before: the new icon goes
    // over it instead of into one more file.
    Taken takePicture(const QString& path, const QString& replacing = {});
    // The pixel editor from start.
    Taken draw(const QImage& start, const QString& replacing = {});

    // The one line a page shows when the user keeps a picture that is no icon.
    static QString declinedNote();

private:
    Taken write(const QImage& icon, const QString& replacing);

    QString scratch_;
    UserDialogs& dialogs_;
};
