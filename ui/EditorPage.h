#pragma once

#include "TargetModel.h"

#include <QFrame>
#include <QString>

#include <string>

class IconCanvasWidget;
class IconDatabase;
struct IconEntry;
class PictureDrawer;
class QImageIconCanvas;
class QLabel;
class QLineEdit;
class QPushButton;
class UserDialogs;

// Adds one icon or changes one. The caption of its main button, "Add" or "Modify", is the
// page's mode. Names are cut to 8 calculator characters and comments to the model's limit
// while they are typed, pasted or set.
class EditorPage : public QFrame {
    Q_OBJECT
public:
    static constexpr const char* kPictureFilter =
        "Tous les fichiers (*.*)|*.*|Bitmap (*.bmp)|*.bmp|";

    // What the user confirmed: calculator bytes for name and comment.
    struct EditedIcon {
        std::string name;
        std::string comment;
        std::string iconFile;
    };

    EditorPage(QWidget* parent, const IconDatabase& db, UserDialogs& dialogs,
               const PictureDrawer& drawer);

    // The picture box, which "Create!" and "Open Database" draw on as well.
    QImageIconCanvas& canvas();
    // Shows what was last drawn on the canvas.
    void refreshCanvas();

    // Empty path, "new", "(none)", a clear picture, mode "Add".
    void openForNewIcon();
    // The fields and picture of an entry, mode "Modify".
    void openForEntry(const IconEntry& entry);
    bool isAddMode() const;
    void setCommentCaption(const QString& caption);
    QString commentCaption() const;

signals:
    void confirmed(const EditorPage::EditedIcon& icon);
    void cancelRequested();

private:
    // Writes a field from code; the limit is applied even when the text stays the same.
    void setFieldText(QLineEdit* field, const QString& text);
    void enforceLimit(QLineEdit* field);
    void browse();
    void confirm();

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
};
