#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

// The modal boxes and file dialogs the program shows, behind one seam so that tests can answer
// them. Boxes carry the application's name as title and set none of their own.
class UserDialogs {
public:
    enum class Icon { None, Information, Question, Critical };

    // A file to open, as a page asks for it.
    struct FileChoice {
        QString filter;      // the pipe-separated "description|pattern|..." form
        int preselected = 1; // counts the pipe-separated filters from 1
        // The dialog opens in the folder it was left in last time under this name, on this run
        // or an earlier one; empty for the working folder.
        QString folderKey;
        // Behind the pipe-separated filters, one for every picture Qt reads and one per format; the
        // first of them opens selected, so that no picture the program reads is hidden.
        bool pictureFormats = false;
    };

    virtual ~UserDialogs() = default;

    // A box with an OK button.
    virtual void message(const QString& text, Icon icon) = 0;
    // A box with OK, the default, and one more button; true when the other button was pressed.
    virtual bool messageOffering(const QString& text, Icon icon, const QString& otherButton) = 0;
    // A box with OK, the default, and more buttons; the index in buttons of the one pressed, or
    // -1 for OK. A seam that knows only one offer answers through messageOffering.
    virtual int messageChoosing(const QString& text, Icon icon, const QStringList& buttons) {
        if (buttons.isEmpty()) {
            message(text, icon);
            return -1;
        }
        return messageOffering(text, icon, buttons.constFirst()) ? 0 : -1;
    }
    // The About box: title, and text in Qt's rich text. As a plain box by default.
    virtual void about(const QString& title, const QString& richText) {
        (void)title;
        message(richText, Icon::Information);
    }
    // Sends a calculator file to a calculator, asking the user for the cable.
    virtual void sendToCalculator(const QString& filePath) = 0;
    // Receives a database from a calculator into folder, asking the user for the cable and the
    // variable; the file written, or empty when nothing was received.
    virtual QString receiveFromCalculator(const QString& folder) {
        (void)folder;
        return {};
    }
    // A box with Yes and No, No being the default; true for Yes.
    virtual bool askYesNo(const QString& text, Icon icon) = 0;
    // What to do with changes "Create!" has not written when the window closes (Closing), or
    // when another database is to take this one's place (Replacing: New, Open, a recent or
    // dropped database). A seam without such a box asks Yes or No: Yes goes on without creating.
    enum class ClosingDatabase { CreateAndClose, CloseWithoutCreating, Cancel };
    enum class Leaving { Closing, Replacing };
    virtual ClosingDatabase askClosingDatabase(const QString& text,
                                               Leaving leaving = Leaving::Closing) {
        (void)leaving;
        return askYesNo(text, Icon::Question) ? ClosingDatabase::CloseWithoutCreating
                                              : ClosingDatabase::Cancel;
    }
    // Whether to restore the database a run left unwritten; Undecided when the box was closed
    // without an answer (a signal ends the program), which leaves the copy for the next start.
    // A seam without such a box discards it.
    enum class Recovery { Restore, Discard, Undecided };
    virtual Recovery askRecovery(const QString& text) {
        (void)text;
        return Recovery::Discard;
    }
    // A file-open dialog. filter is in the pipe-separated "description|pattern|..." form and
    // preselected counts its filters from 1. Returns the chosen path, empty when cancelled.
    virtual QString openFile(const QString& filter, int preselected) = 0;
    // The same with a remembered folder and the picture formats; the plain dialog by default.
    virtual QString chooseFile(const FileChoice& choice) {
        return openFile(choice.filter, choice.preselected);
    }

    // A file-save dialog titled title, opened on suggested (a full path); the chosen path,
    // empty when cancelled. The dialog asks before the user picks a file that exists.
    virtual QString saveFile(const FileChoice& choice, const QString& suggested,
                             const QString& title) {
        (void)choice;
        (void)suggested;
        (void)title;
        return {};
    }
    // Shows folder in the desktop's file manager.
    virtual void showFolder(const QString& folder) { (void)folder; }

    // What the user made of a picture that is no icon yet.
    struct IconMaking {
        enum class Answer {
            Made,     // icon holds the 22 x 22 black-and-white result
            Declined, // the picture is to be taken as it is (a seam without the dialog)
            Cancelled,
        };
        Answer answer = Answer::Declined;
        QImage icon;
    };
    // The dialog that makes an icon of a picture: the file at path, or, when path is empty, the
    // picture given (as pasted). Its icon may go on to the pixel editor first, whose drawing is
    // then the icon made. A seam without such a dialog takes the picture as it is.
    virtual IconMaking makeIcon(const QString& path, const QImage& picture) {
        (void)path;
        (void)picture;
        return {};
    }
    // Runs one of the program's own dialogs, modal, and gives its result (QDialog::Accepted or
    // QDialog::Rejected); exec() unless a test drives the dialog.
    virtual int runDialog(QDialog& dialog) { return dialog.exec(); }
    // Several files to open at once, as chooseFile asks; empty when cancelled. The one file of
    // chooseFile by default.
    virtual QStringList chooseFiles(const FileChoice& choice) {
        const QString path = chooseFile(choice);
        return path.isEmpty() ? QStringList() : QStringList{path};
    }
    // The pixel editor on a 22 x 22 picture; the drawing, or nothing when cancelled.
    virtual std::optional<QImage> drawIcon(const QImage& start) {
        (void)start;
        return std::nullopt;
    }
    // What to do with a drawing that has changes when the pixel editor is closed. A seam
    // without such a box keeps drawing: nothing is thrown away unasked.
    enum class ClosingDrawing { KeepDrawing, Discard, Use };
    virtual ClosingDrawing askClosingDrawing() { return ClosingDrawing::KeepDrawing; }
    // Where "Export pictures…" writes the icons, and as what: a folder and "bmp" or "png";
    // nothing when cancelled. A seam without such a dialog exports nothing.
    struct PictureExport {
        QString folder;
        QString format;
    };
    virtual std::optional<PictureExport> choosePictureExport() { return std::nullopt; }
};
