#include "EditorPage.h"

#include "CalcCharset.h"
#include "CalcFile.h"
#include "CalcTextValidator.h"
#include "DefaultTextSelection.h"
#include "FileSystem.h"
#include "IconCanvasWidget.h"
#include "IconDatabase.h"
#include "IconMagnifier.h"
#include "IconPictureFile.h"
#include "Messages.h"
#include "NameWarningLine.h"
#include "PageWidgets.h"
#include "Payload.h"
#include "PictureDrawer.h"
#include "PlainText.h"
#include "QtStrings.h"
#include "ScratchFiles.h"
#include "Twips.h"
#include "UserDialogs.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// The defaults a new icon starts with, as the database stores them when left.
QString defaultName() {
    return EditorPage::tr("new", "the name of a new icon, 8 calculator characters at most");
}
QString defaultComment() {
    return EditorPage::tr("(none)", "the comment of a new icon");
}

// Text typed on the page as calculator bytes; text without bytes cannot reach here past the
// validator, and falls back to Latin-1 if it ever does.
std::string calcBytes(const QString& text) {
    if (auto bytes = CalcCharset::toBytes(text)) {
        return *bytes;
    }
    return text.toLatin1().toStdString();
}

} // namespace

EditorPage::EditorPage(QWidget* parent, const IconDatabase& db, UserDialogs& dialogs,
                       const PictureDrawer& drawer, FileSystem& files)
    : WizardPage(parent), db_(db), dialogs_(dialogs), drawer_(drawer), files_(files),
      savePictureAction_(new QAction(tr("Save &picture as…"), this)),
      studio_(drawer.folder(), dialogs) {
    using namespace pagewidgets;
    headingLabel_ = heading(this, "Label10", tr("Add Icon:"), 120, 240, 4815, 375);
    headingLabel_->hide();
    pathLabel_ = label(this, "Label9", tr("Path:"), 240, 600, 1335, 255);
    nameLabel_ = label(this, "Label8", tr("&Name (8 max):"), 240, 960, 1335, 255);
    // The comment and the main button make room for the line under the name.
    commentLabel_ = label(this, "Label7", tr("Comment (32):"), 240, 1485, 1335, 255);
    pathField_ = field(this, "Text3_0", true, 1680, 600, 2655, 285);
    nameField_ = field(this, "Text3_1", false, 1680, 960, 2655, 285);
    commentField_ = field(this, "Text3_2", false, 1680, 1485, 2655, 285);
    nameWarning_ = new NameWarningLine(
        nameField_,
        [this] {
            NameWarningLine::Context context;
            context.names.reserve(db_.entries().size());
            for (const IconEntry& e : db_.entries()) {
                context.names.push_back(e.name);
            }
            context.self = addMode_ ? db_.entryCount() + 1 : entryNumber_;
            return context;
        },
        this);
    nameWarning_->setObjectName(QStringLiteral("nameWarning"));
    nameWarning_->setGeometry(twipsRect(240, 1245, 4260, 225));
    nameLabel_->setBuddy(nameField_);
    commentLabel_->setBuddy(commentField_);
    nameAfter(pathField_, pathLabel_);
    nameAfter(nameField_, nameLabel_);
    setCommentCaption(commentLabel_->text());
    setAccessibleName(tr("Icon editor"));
    // A name keeps what it can of a character the calculator lacks and says so below; the
    // comment, with no line of its own, takes no such character at all.
    commentField_->setValidator(new CalcTextValidator(commentField_));
    new DefaultTextSelection(nameField_, defaultName());
    new DefaultTextSelection(commentField_, defaultComment());
    for (QLineEdit* f : {nameField_, commentField_}) {
        connect(f, &QLineEdit::textChanged, this, [this, f] { enforceLimit(f); });
    }
    cancelButton_ = button(this, "Command4_2", tr("&Cancel"), 4440, 240, 855, 255);
    browseButton_ = button(this, "Command4_1", tr("&Browse"), 4440, 600, 855, 255);
    pictureFrame_ = pictureFrame(this, "Picture1", 4560, 960);
    pictureBox_ = new IconCanvasWidget(pictureFrame_);
    pictureBox_->setObjectName(QStringLiteral("Picture2"));
    pictureBox_->move(8, 8);
    pictureFrame_->setAccessibleName(tr("Icon"));
    // The rule behind "Please choose an icon", where the user looks for the icon.
    pictureBox_->setToolTip(
        tr("Choose a picture of 22 x 22 pixels with Browse (any other is made into one) or "
           "draw it with Draw; only its pure black pixels reach the calculator. Click or press "
           "Space to magnify."));
    connect(nameField_, &QLineEdit::textChanged, pictureBox_, &IconCanvasWidget::setIconName);
    connect(nameField_, &QLineEdit::textEdited, this, [this] { nameFollowsPicture_ = false; });
    confirmButton_ = button(this, "Command4_0", tr("&Add"), 120, 1845, 5175, 450);
    magnifier_ = new IconMagnifier(this);
    addStudioControls();
    setHelpTopic(QStringLiteral("editor"));
    setMainButton(confirmButton_);
    setBackButton(cancelButton_);
    setFirstControls({nameField_});
    // Calculator files are for the summary page; any other file may be a picture.
    acceptDroppedFiles(
        [](const QString& path) { return !CalcFile::modelOfName(toStdString(path)); });
    connect(this, &WizardPage::filesDropped, this,
            [this](const QStringList& paths) { choosePicture(paths.constFirst()); });
    connect(pictureBox_, &IconCanvasWidget::magnifyRequested, this, &EditorPage::magnify);
    connect(confirmButton_, &QPushButton::clicked, this, &EditorPage::confirm);
    connect(browseButton_, &QPushButton::clicked, this, &EditorPage::browse);
    connect(cancelButton_, &QPushButton::clicked, this, &EditorPage::cancelRequested);
    savePictureAction_->setObjectName(QStringLiteral("savePictureAction"));
    savePictureAction_->setToolTip(tr("Save the icon as a picture of 22 x 22 pixels"));
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(savePictureAction_);
    connect(savePictureAction_, &QAction::triggered, this, &EditorPage::savePictureAs);
}

void EditorPage::addStudioControls() {
    // "Draw" sits between the path and "Browse", as wide as its caption needs; the note takes
    // the heading's place, which this page leaves empty.
    drawButton_ = new QPushButton(tr("&Draw"), this);
    drawButton_->setObjectName(QStringLiteral("drawButton"));
    drawButton_->setAutoDefault(false);
    drawButton_->setAccessibleName(tr("Draw"));
    drawButton_->setToolTip(tr("Draw the icon pixel by pixel"));
    const int gap = fontMetrics().averageCharWidth();
    const int drawWidth = fontMetrics().horizontalAdvance(tr("Draw")) + 4 * gap;
    const QRect path = pathField_->geometry();
    const QRect browse = browseButton_->geometry();
    drawButton_->setGeometry(browse.left() - gap - drawWidth, browse.top(), drawWidth,
                             browse.height());
    pathField_->setFixedWidth(std::min(path.width(), drawButton_->x() - gap - path.left()));
    setTabOrder(pathField_, drawButton_);
    setTabOrder(drawButton_, browseButton_);
    noteLabel_ = new QLabel(this);
    noteLabel_->setObjectName(QStringLiteral("pictureNote"));
    noteLabel_->setAccessibleName(tr("Note on the picture"));
    noteLabel_->setTextFormat(Qt::PlainText);
    noteLabel_->setText(IconStudio::declinedNote());
    noteLabel_->setGeometry(nameLabel_->x() - gap, cancelButton_->y(),
                            cancelButton_->x() - gap - (nameLabel_->x() - gap),
                            cancelButton_->height());
    // One line in the room there is: a smaller size of the page's font when it needs one.
    QFont small = noteLabel_->font();
    while (QFontMetrics(small).horizontalAdvance(noteLabel_->text()) > noteLabel_->width() &&
           small.pointSizeF() > 5) {
        small.setPointSizeF(small.pointSizeF() - 0.5);
    }
    noteLabel_->setFont(small);
    noteLabel_->hide();
    connect(drawButton_, &QPushButton::clicked, this, &EditorPage::drawIcon);
}

QImageIconCanvas& EditorPage::canvas() {
    return pictureBox_->canvas();
}

void EditorPage::refreshCanvas() {
    pictureBox_->refresh();
}

void EditorPage::setCommentCaption(const QString& caption) {
    // Alt+O: the C belongs to "Cancel".
    QString withMnemonic = pagewidgets::translatedCommentCaption(caption);
    withMnemonic.remove(QLatin1Char('&'));
    commentLabel_->setText(withMnemonic.left(1) + QLatin1Char('&') + withMnemonic.mid(1));
    pagewidgets::nameAfter(commentField_, commentLabel_);
}

QString EditorPage::commentCaption() const {
    return commentLabel_->text();
}

void EditorPage::setFieldText(QLineEdit* field, const QString& text) {
    // Setting a field to the text it holds raises no change in Qt; the limit must still be
    // applied, for it may have changed since.
    if (field->text() == text) {
        enforceLimit(field);
    } else {
        field->setText(text);
    }
}

void EditorPage::openForNewIcon() {
    madeHere_.clear();
    setIconFile(QString());
    addMode_ = true;
    setFieldText(nameField_, defaultName());
    setFieldText(commentField_, defaultComment());
    nameWarning_->restart();
    nameFollowsPicture_ = true;
    pictureBox_->canvas().clear();
    pictureBox_->refresh();
    noteLabel_->hide();
    confirmButton_->setText(tr("&Add"));
}

void EditorPage::openForEntry(int k) {
    const IconEntry& entry = db_.entry(k);
    madeHere_.clear();
    setIconFile(toQString(entry.iconFile));
    addMode_ = false;
    entryNumber_ = k;
    setFieldText(nameField_, CalcCharset::toText(entry.name));
    setFieldText(commentField_, CalcCharset::toText(entry.comment));
    nameWarning_->restart();
    drawer_.draw(pictureBox_, entry.iconFile);
    noteLabel_->hide();
    confirmButton_->setText(tr("&Modify"));
}

void EditorPage::notePictureSource(const QString& made, const QString& source) {
    madeFrom_.insert(made, source);
}

void EditorPage::setIconFile(const QString& iconFile) {
    iconFile_ = iconFile;
    pathField_->setText(shownPath(iconFile));
    pathField_->setToolTip(plaintext::toolTip(pathField_->text()));
    pathField_->setCursorPosition(0);
}

QString EditorPage::shownPath(const QString& iconFile) const {
    if (iconFile.isEmpty()) {
        return {};
    }
    if (const auto made = madeFrom_.constFind(iconFile); made != madeFrom_.cend()) {
        return *made;
    }
    // Relative names are the scratch pictures of icons read from a calculator file; the
    // scratch folder may be the working folder, where the user's own pictures are shown.
    const QFileInfo file(iconFile);
    const std::string name = toStdString(file.fileName());
    const bool inScratch =
        file.isRelative() ||
        (QDir(file.absolutePath()) == QDir(drawer_.folder()) &&
         (ScratchFiles::isPictureName(name) || ScratchFiles::isMadePictureName(name)));
    return inScratch ? tr("(the icon's own picture)") : iconFile;
}

bool EditorPage::isAddMode() const {
    return addMode_;
}

void EditorPage::enforceLimit(QLineEdit* field) {
    const int limit = field == nameField_ ? static_cast<int>(payload::kNameSize)
                                          : traitsOf(db_.targetModel).commentLimit;
    // Limits count calculator characters, one byte each.
    const std::string bytes = calcBytes(field->text());
    if (static_cast<int>(bytes.size()) <= limit) {
        return;
    }
    const int caret = field->cursorPosition();
    const QString shortened = CalcCharset::toText(bytes.substr(0, static_cast<std::size_t>(limit)));
    field->setText(shortened); // raises the change again, which finds the text within the limit
    field->setCursorPosition(std::min(caret, static_cast<int>(shortened.size())));
}

void EditorPage::browse() {
    UserDialogs::FileChoice choice;
    choice.filter = tr(kPictureFilter);
    choice.preselected = 2;
    choice.folderKey = QStringLiteral("pictures");
    choice.pictureFormats = true;
    // Cancelling keeps whatever was chosen before.
    if (const QString path = dialogs_.chooseFile(choice); !path.isEmpty()) {
        choosePicture(path);
    }
}

void EditorPage::choosePicture(const QString& path) {
    const IconStudio::Taken taken = studio_.takePicture(path, pictureToReplace());
    if (taken.kind == IconStudio::Taken::Kind::Made) {
        madeHere_ = taken.path;
        madeFrom_.insert(taken.path, path);
    }
    switch (taken.kind) {
    case IconStudio::Taken::Kind::Cancelled:
        return; // the icon stays as it was
    case IconStudio::Taken::Kind::Unreadable:
        dialogs_.message(Messages::pictureFailure(taken.failure, path),
                         UserDialogs::Icon::Critical);
        setIconFile(QString()); // not kept, so that confirming asks for an icon
        pictureBox_->canvas().clear();
        pictureBox_->refresh();
        noteLabel_->hide();
        return;
    case IconStudio::Taken::Kind::Declined:
    case IconStudio::Taken::Kind::AsItIs:
    case IconStudio::Taken::Kind::Made:
        if (showChosenPicture(taken.path, taken.kind == IconStudio::Taken::Kind::Declined) &&
            addMode_ && nameFollowsPicture_) {
            // Named as a dropped picture is: after the file the user chose, not the icon made.
            if (const std::string name = CalcCharset::nameOfFile(path); !name.empty()) {
                setFieldText(nameField_, CalcCharset::toText(name));
            }
        }
        return;
    }
}

bool EditorPage::showChosenPicture(const QString& path, bool declined) {
    setIconFile(path);
    const bool shown = drawer_.draw(pictureBox_, toStdString(path));
    if (!shown) {
        setIconFile(QString()); // not kept, so that confirming asks for an icon
        declined = false;
    }
    noteLabel_->setVisible(declined);
    return shown;
}

QString EditorPage::pictureToReplace() const {
    return !madeHere_.isEmpty() && iconFile_ == madeHere_ ? madeHere_ : QString();
}

void EditorPage::drawIcon() {
    const IconStudio::Taken taken = studio_.draw(pictureBox_->canvas().image(), pictureToReplace());
    if (taken.kind == IconStudio::Taken::Kind::Made) {
        madeHere_ = taken.path;
        madeFrom_.insert(taken.path, tr("(drawn with Draw)"));
        showChosenPicture(taken.path, false);
    }
}

void EditorPage::savePictureAs() {
    if (iconFile_.isEmpty()) {
        dialogs_.message(Messages::chooseAnIcon(), UserDialogs::Icon::None);
        return;
    }
    UserDialogs::FileChoice choice;
    choice.filter = tr("BMP picture (*.bmp)|*.bmp|PNG picture (*.png)|*.png");
    choice.folderKey = QStringLiteral("exported");
    QString stem;
    for (const QChar c : nameField_->text()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-')) {
            stem += c;
        }
    }
    if (stem.isEmpty()) {
        stem = QStringLiteral("icon");
    }
    QString path = dialogs_.saveFile(choice, QDir(QDir::homePath()).filePath(stem + ".bmp"),
                                     tr("Save picture as"));
    if (path.isEmpty()) {
        return;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("bmp") && suffix != QLatin1String("png")) {
        path += QStringLiteral(".bmp");
    }
    const QImage icon = pictureBox_->canvas().image();
    QByteArray bytes = iconconversion::iconBmpBytes(icon);
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        // The same pixels as the BMP, in a PNG.
        const QImage bmp = QImage::fromData(bytes, "BMP");
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        bmp.save(&buffer, "PNG");
    }
    const std::span pictureBytes(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                 static_cast<std::size_t>(bytes.size()));
    if (const Status written = files_.writeFile(path, pictureBytes); !written) {
        dialogs_.message(tr("The picture could not be saved as %1: %2")
                             .arg(QDir::toNativeSeparators(path), toQString(written.error())),
                         UserDialogs::Icon::Critical);
    }
}

void EditorPage::magnify() {
    magnifier_->showIcon(pictureBox_->canvas().image(), nameField_->text(), commentField_->text());
}

void EditorPage::confirm() {
    if (iconFile_.isEmpty()) {
        dialogs_.message(Messages::chooseAnIcon(), UserDialogs::Icon::None);
        return;
    }
    madeHere_.clear(); // the icon's picture from now on: undo and redo show it again
    emit confirmed(
        {calcBytes(nameField_->text()), calcBytes(commentField_->text()), toStdString(iconFile_)});
}
