#pragma once

#include "IconStudio.h"
#include "KeptTexts.h"
#include "TargetModel.h"

#include "WizardPage.h"

#include <QHash>
#include <QString>

#include <string>

class FileSystem;
class IconCanvasWidget;
class IconDatabase;
class IconMagnifier;
class NameWarningLine;
struct IconEntry;
class PictureDrawer;
class QAction;
class QImageIconCanvas;
class QLabel;
class QLineEdit;
class QPushButton;
class UserDialogs;

// Adds one icon or changes one. The caption of its main button, "Add" or "Modify", is the
// page's mode. Names are cut to 8 calculator characters and comments to the model's limit
// while they are typed, pasted or set; a line under the name says what the calculator's shell
// will make of it (no program can have it, another icon has it, a character typed was left
// out). A picture dropped on the page is taken as if chosen with "Browse". Enter confirms,
// Escape cancels. "Save picture as…" in its context menu exports the icon shown as a BMP or PNG
// of 22 x 22 pixels.
class EditorPage : public WizardPage {
    Q_OBJECT
public:
    static constexpr const char* kPictureFilter = kepttexts::kPictureFilter;

    // What the user confirmed: calculator bytes for name and comment.
    struct EditedIcon {
        std::string name;
        std::string comment;
        std::string iconFile;
    };

    // files writes the exported pictures.
    EditorPage(QWidget* parent, const IconDatabase& db, UserDialogs& dialogs,
               const PictureDrawer& drawer, FileSystem& files);

    // The picture box, which "Create!" and "Open Database" draw on as well.
    QImageIconCanvas& canvas();
    // Shows what was last drawn on the canvas.
    void refreshCanvas();

    // Empty path, "new", "(none)", a clear picture, mode "Add".
    void openForNewIcon();
    // The fields and picture of entry k, mode "Modify".
    void openForEntry(int k);
    bool isAddMode() const;
    void setCommentCaption(const QString& caption);
    QString commentCaption() const;
    // A picture made in scratch from source elsewhere in the window: the path field names
    // source when an icon with that picture is modified.
    void notePictureSource(const QString& made, const QString& source);

signals:
    void confirmed(const EditorPage::EditedIcon& icon);
    void cancelRequested();

private:
    // Writes a field from code; the limit is applied even when the text stays the same.
    void addStudioControls();
    void setFieldText(QLineEdit* field, const QString& text);
    void enforceLimit(QLineEdit* field);
    void browse();
    // Takes the picture at path when it can be drawn; otherwise keeps the one shown.
    void choosePicture(const QString& path);
    void confirm();
    void magnify();
    // The pixel editor on the picture shown, or a blank one.
    void drawIcon();
    // Shows the picture at path, which the user chose and the studio accepted.
    // Shows the picture at path; false when it cannot be drawn.
    bool showChosenPicture(const QString& path, bool declined);
    // The picture this edit made, when it is still the one shown: a new icon goes over it.
    QString pictureToReplace() const;
    // The icon's picture file becomes iconFile; the path field shows what the user knows it
    // by: the picture chosen, or that it was drawn, never a file in the private scratch folder.
    void setIconFile(const QString& iconFile);
    QString shownPath(const QString& iconFile) const;
    // Exports the icon shown where the user chooses, as BMP or PNG by the name's extension.
    void savePictureAs();

    const IconDatabase& db_;
    UserDialogs& dialogs_;
    const PictureDrawer& drawer_;
    QLabel* headingLabel_;
    QLabel* pathLabel_;
    QLabel* nameLabel_;
    QLabel* commentLabel_;
    QLineEdit* pathField_;
    QLineEdit* nameField_;
    QLineEdit* commentField_;
    QPushButton* cancelButton_;
    QPushButton* browseButton_;
    QPushButton* confirmButton_;
    QFrame* pictureFrame_;
    IconCanvasWidget* pictureBox_;
    IconMagnifier* magnifier_;
    QPushButton* drawButton_;
    QLabel* noteLabel_;
    NameWarningLine* nameWarning_;
    FileSystem& files_;
    QAction* savePictureAction_;
    IconStudio studio_;
    // The picture the studio made during this edit; a confirmed icon keeps its picture, since
    // undo and redo show it again.
    QString madeHere_;
    bool addMode_ = true;
    int entryNumber_ = 0; // in Modify mode
    // The icon's picture file, as the entry stores it.
    QString iconFile_;
    // What the pictures made in scratch stand for, shown in their place.
    QHash<QString, QString> madeFrom_;
    // A new icon's name until the user types one: each picture chosen then names the icon.
    bool nameFollowsPicture_ = true;
};
