#pragma once

#include "Result.h"

#include <QImage>
#include <QString>

class UserDialogs;

// Turns what the user picks or draws into an icon's picture file. A 22 x 22 (or smaller)
// black-and-white picture is taken as it is; any other goes through the icon dialog, whose icon
// is written as a new picture in the working folder, named after the source. Drawings are
// written the same way.
class IconStudio {
public:
    IconStudio(QString folder, UserDialogs& dialogs);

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

    Taken takePicture(const QString& path);
    // The pixel editor from start; stem names the new picture.
    Taken draw(const QImage& start, const QString& stem);

    // The one line a page shows when the user keeps a picture that is no icon.
    static QString declinedNote();

private:
    Taken write(const QImage& icon, const QString& stem);

    QString folder_;
    UserDialogs& dialogs_;
};
