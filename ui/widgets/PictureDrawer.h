#pragma once

#include <QString>

#include <string>

class IconCanvasWidget;
class UserDialogs;

// Draws entries' picture files in the picture boxes of the pages, and tells the user when one
// cannot be drawn. Relative picture names (the scratch pictures) resolve in the folder given.
class PictureDrawer {
public:
    PictureDrawer(QString folder, UserDialogs& dialogs);

    // The working folder, where relative names resolve.
    const QString& folder() const { return folder_; }

    // An entry's picture file as a path to open; empty for an empty name.
    QString picturePath(const std::string& iconFile) const;

    // Draws the picture in the box; false, after a message, when it cannot be drawn (an empty
    // name clears the box without a word).
    bool draw(IconCanvasWidget* box, const std::string& iconFile) const;

private:
    QString folder_;
    UserDialogs& dialogs_;
};
