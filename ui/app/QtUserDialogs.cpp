/*
 * Shows the program's dialogs with Qt widgets: message boxes set up by prepare, file choosers that
 * remember a folder per key in the user settings, and the modal send, receive, icon-maker and
 * pixel-editor dialogs centred on the parent. Each box except the folder-not-opened notice runs
 * modally with exec and turns the clicked button into a plain return value. openFile, chooseFile
 * and chooseFiles all go through choose, which joins pipe-style filters with picture formats;
 * saveFile works like choose for saving. Both store the chosen file's folder only when the dialog
 * is accepted.
 */
#include "QtUserDialogs.h"

#include "DialogPlacement.h"
#include "FolderOpener.h"
#include "IconMakerDialog.h"
#include "Messages.h"
#include "PixelEditor.h"
#include "ReceiveDialog.h"
#include "SendDialog.h"
#include "UserSettings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImageReader>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>

namespace {

// None, and any value not listed, gives NoIcon.
QMessageBox::Icon toQt(UserDialogs::Icon icon) {
    switch (icon) {
    case UserDialogs::Icon::Information:
        return QMessageBox::Information;
    case UserDialogs::Icon::Question:
        return QMessageBox::Question;
    case UserDialogs::Icon::Critical:
        return QMessageBox::Critical;
    case UserDialogs::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

void prepare(QMessageBox& box, const QString& text, UserDialogs::Icon icon) {
    // The product's name, as every box of the program, its menu entry and About show it.
    box.setWindowTitle(Messages::productName());
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(toQt(icon));
    // Wide enough for its title, which a window manager clips to the box's width; setIcon
    // has just laid the box out anew, so the room stays.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const QFontMetrics metrics(box.font());
        // The title's width plus eight line heights: a 120-pixel title in a font 16 pixels high
        // gives a spacer 248 pixels wide.
        const int width = metrics.horizontalAdvance(box.windowTitle()) + metrics.height() * 8;
        // The spacer goes in a new row below the others and spans every column, so it widens the
        // box without moving its contents.
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

} // namespace

void QtUserDialogs::message(const QString& text, Icon icon) {
    QMessageBox box(parent_);
    prepare(box, text, icon);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool QtUserDialogs::messageOffering(const QString& text, Icon icon, const QString& otherButton) {
    QMessageBox box(parent_);
    prepare(box, text, icon);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    QPushButton* other = box.addButton(otherButton, QMessageBox::ActionRole);
    box.setDefaultButton(ok);
    // Escape counts as Ok, so only a click on the other button returns true.
    box.setEscapeButton(ok);
    box.exec();
    return box.clickedButton() == other;
}

int QtUserDialogs::messageChoosing(const QString& text, Icon icon, const QStringList& buttons) {
    QMessageBox box(parent_);
    prepare(box, text, icon);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    QList<QPushButton*> others;
    for (const QString& caption : buttons) {
        others << box.addButton(caption, QMessageBox::ActionRole);
    }
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    // The clicked button's index in buttons: with {"A", "B"} and B clicked this is 1; Ok or Escape
    // is not in others, so indexOf gives -1.
    return static_cast<int>(others.indexOf(box.clickedButton()));
}

void QtUserDialogs::about(const QString& title, const QString& richText) {
    QMessageBox::about(parent_, title, richText);
}

void QtUserDialogs::sendToCalculator(const QString& filePath) {
    SendDialog dialog(filePath, parent_);
    dialogplacement::centreOn(dialog, parent_);
    dialog.exec();
}

QString QtUserDialogs::receiveFromCalculator(const QString& folder) {
    ReceiveDialog dialog(folder, parent_);
    dialogplacement::centreOn(dialog, parent_);
    // An empty path means the dialog was cancelled.
    return dialog.exec() == QDialog::Accepted ? dialog.receivedPath() : QString();
}

bool QtUserDialogs::askYesNo(const QString& text, Icon icon) {
    QMessageBox box(parent_);
    prepare(box, text, icon);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // No is both the default and the Escape button, so only an explicit Yes returns true.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QStringList QtUserDialogs::nameFilters(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    // The filter alternates label and patterns; a trailing label without patterns is dropped
    // because i + 1 must still be in range.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // "Text|*.txt;*.log" becomes "Text (*.txt *.log)"; SkipEmptyParts drops the gap in a
        // doubled ";;".
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}

QStringList QtUserDialogs::pictureFilters() {
    QStringList patterns;
    QStringList perFormat;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString suffix = QString::fromLatin1(format).toLower();
        const QString pattern = QStringLiteral("*.") + suffix;
        patterns << pattern;
        perFormat << suffix.toUpper() + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    // The first filter lists every readable format together; then one filter follows per format,
    // so "png" gives "PNG (*.png)".
    return QStringList{QCoreApplication::translate("QtUserDialogs", "All pictures (%1)")
                           .arg(patterns.join(QLatin1Char(' ')))} +
           perFormat;
}

QString QtUserDialogs::rememberedFolder(const QString& key) {
    if (key.isEmpty()) {
        return {};
    }
    const std::unique_ptr<QSettings> settings = usersettings::open();
    if (!settings) {
        return {};
    }
    const QString folder = settings->value(QStringLiteral("folders/") + key).toString();
    // A stored folder that is no longer a directory gives an empty string, the same as no key or
    // no settings, so callers fall back to their own start folder.
    return QFileInfo(folder).isDir() ? folder : QString();
}

void QtUserDialogs::rememberFolder(const QString& key, const QString& folder) {
    if (key.isEmpty()) {
        return;
    }
    if (const std::unique_ptr<QSettings> settings = usersettings::open()) {
        // Stored under "folders/" plus the key; when the settings cannot be opened, nothing is
        // stored.
        settings->setValue(QStringLiteral("folders/") + key, folder);
    }
}

QString QtUserDialogs::openFile(const QString& filter, int preselected) {
    return chooseFile({filter, preselected, {}, false});
}

QString QtUserDialogs::chooseFile(const FileChoice& choice) {
    const QStringList chosen = choose(choice, QFileDialog::ExistingFile);
    return chosen.isEmpty() ? QString() : chosen.constFirst();
}

QStringList QtUserDialogs::chooseFiles(const FileChoice& choice) {
    return choose(choice, QFileDialog::ExistingFiles);
}

QStringList QtUserDialogs::choose(const FileChoice& choice, int fileMode) {
    const QString& filter = choice.filter;
    const int preselected = choice.preselected;
    QFileDialog dialog(parent_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // fileMode arrives as an int and must be a QFileDialog::FileMode value.
    dialog.setFileMode(static_cast<QFileDialog::FileMode>(fileMode));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList piped = nameFilters(filter);
    const QStringList pictures = choice.pictureFormats ? pictureFilters() : QStringList{};
    dialog.setNameFilters(piped + pictures);
    if (!pictures.isEmpty()) {
        // Offering picture formats selects "All pictures" and overrides preselected.
        dialog.selectNameFilter(pictures.constFirst());
    } else if (preselected >= 1 && preselected <= piped.size()) {
        dialog.selectNameFilter(piped[preselected - 1]);
    }
    // The remembered folder comes first, then startFolder_, then whatever the dialog picks by
    // itself.
    if (const QString folder = rememberedFolder(choice.folderKey); !folder.isEmpty()) {
        dialog.setDirectory(folder);
    } else if (!startFolder_.isEmpty()) {
        dialog.setDirectory(startFolder_);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    const QStringList chosen = dialog.selectedFiles();
    // With several files chosen, the folder remembered is the first file's.
    rememberFolder(choice.folderKey, QFileInfo(chosen.constFirst()).absolutePath());
    return chosen;
}

QString QtUserDialogs::saveFile(const FileChoice& choice, const QString& suggested,
                                const QString& title) {
    QFileDialog dialog(parent_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setWindowTitle(title);
    dialog.setNameFilters(nameFilters(choice.filter));
    const QString remembered = rememberedFolder(choice.folderKey);
    // Without a remembered folder, the dialog starts in the suggested path's folder; selectFile
    // fills in only its file name.
    dialog.setDirectory(remembered.isEmpty() ? QFileInfo(suggested).absolutePath() : remembered);
    dialog.selectFile(QFileInfo(suggested).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    const QString chosen = dialog.selectedFiles().constFirst();
    rememberFolder(choice.folderKey, QFileInfo(chosen).absolutePath());
    return chosen;
}

void QtUserDialogs::showFolder(const QString& folder) {
    // A new opener on each call, owned by the window or, without one, by the application.
    QObject* owner = parent_ != nullptr ? static_cast<QObject*>(parent_) : qApp;
    auto* opener = new FolderOpener(owner, openerCommand_);
    // The callback runs later from the event loop; the QPointer is null by then if the window was
    // destroyed, and the box is then shown without a parent.
    QPointer<QWidget> parent = parent_;
    opener->open(folder, [parent](const QString& notOpened) {
        // The window's own word, without holding it up: the path can be selected and copied.
        auto* box = new QMessageBox(parent);
        // Nothing else keeps the box, so it deletes itself when closed; being non-modal and shown,
        // it leaves the window usable.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setObjectName(QStringLiteral("folderNotOpened"));
        prepare(*box, Messages::folderNotOpened(QDir::toNativeSeparators(notOpened)),
                UserDialogs::Icon::Information);
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        box->setStandardButtons(QMessageBox::Ok);
        box->setWindowModality(Qt::NonModal);
        box->show();
    });
}

QtUserDialogs::IconMaking QtUserDialogs::makeIcon(const QString& path, const QImage& picture) {
    IconMakerDialog dialog(parent_);
    // An empty path opens the given picture instead of a file.
    if (path.isEmpty()) {
        dialog.openPicture(picture);
    } else {
        dialog.openFile(path);
    }
    dialogplacement::centreOn(dialog, parent_);
    dialog.exec();
    // The dialog's result is returned whether or not it was accepted.
    return dialog.making();
}

std::optional<QImage> QtUserDialogs::drawIcon(const QImage& start) {
    PixelEditor editor(parent_, this);
    editor.setDrawing(start);
    dialogplacement::centreOn(editor, parent_);
    if (editor.exec() != QDialog::Accepted) {
        // A cancelled editor gives no drawing at all, as distinct from an empty one.
        return std::nullopt;
    }
    return editor.drawing();
}

QtUserDialogs::ClosingDrawing QtUserDialogs::askClosingDrawing() {
    QWidget* over = QApplication::activeModalWidget();
    // The box is placed over the active modal dialog, such as the pixel editor, so that it is not
    // hidden behind it.
    QMessageBox box(over != nullptr ? over : parent_);
    prepare(box, Messages::drawingHasChanges(), Icon::Question);
    QPushButton* use = box.addButton(Messages::useDrawing(), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(Messages::discardDrawing(), QMessageBox::DestructiveRole);
    QPushButton* keep = box.addButton(Messages::keepDrawing(), QMessageBox::RejectRole);
    use->setObjectName(QStringLiteral("useDrawingButton"));
    discard->setObjectName(QStringLiteral("discardDrawingButton"));
    keep->setObjectName(QStringLiteral("keepDrawingButton"));
    box.setDefaultButton(use);
    box.setEscapeButton(keep);
    box.exec();
    if (box.clickedButton() == use) {
        return ClosingDrawing::Use;
    }
    // Escape, or anything other than Use or Discard, keeps the drawing.
    return box.clickedButton() == discard ? ClosingDrawing::Discard : ClosingDrawing::KeepDrawing;
}

QtUserDialogs::ClosingDatabase QtUserDialogs::askClosingDatabase(const QString& text,
                                                                 Leaving leaving) {
    QMessageBox box(parent_);
    prepare(box, text, Icon::Question);
    const bool closing = leaving == Leaving::Closing;
    QPushButton* create =
        box.addButton(closing ? Messages::createAndClose() : Messages::createAndContinue(),
                      QMessageBox::AcceptRole);
    QPushButton* close =
        box.addButton(closing ? Messages::closeWithoutCreating() : Messages::discardChanges(),
                      QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(Messages::cancelClosing(), QMessageBox::RejectRole);
    // Both kinds of leaving use the same object names, so the buttons can be found the same way
    // whichever captions they show.
    create->setObjectName(QStringLiteral("createAndCloseButton"));
    close->setObjectName(QStringLiteral("closeWithoutCreatingButton"));
    cancel->setObjectName(QStringLiteral("cancelClosingButton"));
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == create) {
        return ClosingDatabase::CreateAndClose;
    }
    // Cancel is the default and the Escape button, and any outcome other than the two other
    // buttons returns Cancel.
    return box.clickedButton() == close ? ClosingDatabase::CloseWithoutCreating
                                        : ClosingDatabase::Cancel;
}

QtUserDialogs::Recovery QtUserDialogs::askRecovery(const QString& text) {
    QMessageBox box(parent_);
    prepare(box, text, Icon::Question);
    QPushButton* restore = box.addButton(Messages::restoreCopy(), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(Messages::discardCopy(), QMessageBox::DestructiveRole);
    restore->setObjectName(QStringLiteral("restoreButton"));
    discard->setObjectName(QStringLiteral("discardCopyButton"));
    box.setDefaultButton(restore);
    box.exec();
    if (box.clickedButton() == restore) {
        return Recovery::Restore;
    }
    // No Escape button is set; closing the box without either button gives Undecided.
    return box.clickedButton() == discard ? Recovery::Discard : Recovery::Undecided;
}
