/*
 * Turns an entry's picture name into a path in the working folder, draws it into the box's canvas
 * and redraws the box, telling the user through UserDialogs when a named picture fails.
 */
#include "PictureDrawer.h"

#include "IconCanvasWidget.h"
#include "Messages.h"
#include "QtStrings.h"
#include "UserDialogs.h"

#include <QDir>

PictureDrawer::PictureDrawer(QString folder, UserDialogs& dialogs)
    : folder_(std::move(folder)), dialogs_(dialogs) {}

QString PictureDrawer::picturePath(const std::string& iconFile) const {
    if (iconFile.empty()) {
        return {};
    }
    // An absolute name is kept as it is; a relative one is joined to folder_.
    return QDir(folder_).absoluteFilePath(toQString(iconFile));
}

bool PictureDrawer::draw(IconCanvasWidget* box, const std::string& iconFile) const {
    const Status drawn = box->canvas().drawPictureFile(toStdString(picturePath(iconFile)));
    // The box is redrawn whether or not the drawing worked, so a failure leaves no stale picture
    // shown.
    box->refresh();
    if (!drawn && !iconFile.empty()) {
        // The reason is kept: a file that cannot be opened is not "no picture".
        dialogs_.message(Messages::pictureFailure(drawn.kind(), toQString(iconFile)),
                         UserDialogs::Icon::Critical);
    }
    return drawn.ok();
}
