#pragma once

#include "UserDialogs.h"

#include <QStringList>

class QWidget;

// The real boxes and dialogs: QMessageBox built directly (the static helpers always add an
// icon) and Qt's own file dialog. Remembered folders live in the user's settings of the
// application (QSettings), under "folders/KEY".
class QtUserDialogs : public UserDialogs {
public:
    // The file dialogs open in startFolder until they have a folder of their own to remember.
    explicit QtUserDialogs(QWidget* parent, QString startFolder = {})
        : parent_(parent), startFolder_(std::move(startFolder)) {}

    void message(const QString& text, Icon icon) override;
    bool messageOffering(const QString& text, Icon icon, const QString& otherButton) override;
    int messageChoosing(const QString& text, Icon icon, const QStringList& buttons) override;
    void about(const QString& title, const QString& richText) override;
    void sendToCalculator(const QString& filePath) override;
    QString receiveFromCalculator(const QString& folder) override;
    bool askYesNo(const QString& text, Icon icon) override;
    QString openFile(const QString& filter, int preselected) override;
    QString chooseFile(const FileChoice& choice) override;
    QStringList chooseFiles(const FileChoice& choice) override;
    QString saveFile(const FileChoice& choice, const QString& suggested,
                     const QString& title) override;
    // Through xdg-open (FolderOpener); when no file manager opens it, a box names the path.
    void showFolder(const QString& folder) override;
    // The command that opens a folder, given last (a seam for the tests).
    void setFolderOpener(QStringList command) { openerCommand_ = std::move(command); }
    IconMaking makeIcon(const QString& path, const QImage& picture) override;
    std::optional<QImage> drawIcon(const QImage& start) override;
    // Over the window that asks (the pixel editor): Use the drawing (the default), Discard, or
    // Keep drawing (Escape).
    ClosingDrawing askClosingDrawing() override;
    // "Create! and close", "Close without creating", or "Cancel" (the default and Escape).
    ClosingDatabase askClosingDatabase(const QString& text,
                                       Leaving leaving = Leaving::Closing) override;
    // "Restore" (the default) or "Discard"; no Escape, so that only a click discards.
    Recovery askRecovery(const QString& text) override;

    // "description|pattern;pattern|..." as Qt name filters whose description shows exactly as
    // written: Qt takes the patterns from the last parentheses, so they are added behind it.
    static QStringList nameFilters(const QString& pipeFilter);
    // One filter for every picture format Qt reads, then one per format.
    static QStringList pictureFilters();

    // The folder remembered under key, on this run or an earlier one; empty when none is.
    static QString rememberedFolder(const QString& key);
    static void rememberFolder(const QString& key, const QString& folder);

private:
    // The file dialog in fileMode (a QFileDialog::FileMode); the files chosen.
    QStringList choose(const FileChoice& choice, int fileMode);

    QWidget* parent_;
    QString startFolder_;
    QStringList openerCommand_{QStringLiteral("xdg-open")};
};
