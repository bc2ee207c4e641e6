/*
 * Runs the add-or-modify page. text3 holds the path, name and comment fields, and command4 holds
 * the Add/Modify, Browse and Cancel buttons. The caption of command4[0] records which mode the
 * page is in. The open methods fill the fields through setFieldText, so onText3Changed cuts name
 * and comment to their limits just as it does for typed text. confirm turns the fields into
 * calculator bytes and adds or modifies an entry in the form's database. It then updates the
 * summary and explorer pages and returns to the page the editor was opened from.
 */
#include "EditorPage.h"

#include "CalcCharset.h"
#include "CalcTextValidator.h"
#include "ExplorerPage.h"
#include "Form3.h"
#include "IconCanvasWidget.h"
#include "PageWidgets.h"
#include "QtStrings.h"
#include "SummaryPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Text typed on the page as calculator bytes; text without bytes cannot reach here past the
// validator, and falls back to Latin-1 if it ever does.
std::string calcBytes(const QString& text) {
    if (auto bytes = CalcCharset::toBytes(text)) {
        return *bytes;
    }
    // toLatin1 also gives one byte per character, so the limit check below still counts
    // characters.
    return text.toLatin1().toStdString();
}

} // namespace

EditorPage::EditorPage(Form3& form) : QFrame(&form), form_(form) {
    using namespace pagewidgets;
    label10 = heading(this, "Label10", "Add Icon:", 120, 240, 4815, 375);
    label10->hide();
    label9 = label(this, "Label9", "Path:", 240, 600, 1335, 255);
    label8 = label(this, "Label8", "Name (8 max):", 240, 960, 1335, 255);
    label7 = label(this, "Label7", "Comment (32):", 240, 1320, 1335, 255);
    for (int i = 0; i < 3; ++i) {
        text3[i] =
            field(this, QStringLiteral("Text3_%1").arg(i), i == 0, 1680, 600 + 360 * i, 2655, 285);
        // The index is captured so that one handler serves all three fields.
        connect(text3[i], &QLineEdit::textChanged, this, [this, i] { onText3Changed(i); });
    }
    // Only name and comment are restricted to calculator text; the path field takes any file path.
    text3[1]->setValidator(new CalcTextValidator(text3[1]));
    text3[2]->setValidator(new CalcTextValidator(text3[2]));
    command4[2] = button(this, "Command4_2", "Cancel", 4440, 240, 855, 255);
    command4[1] = button(this, "Command4_1", "Browse", 4440, 600, 855, 255);
    picture1 = pictureFrame(this, "Picture1", 4560, 960);
    // The canvas sits inside the frame, 8 pixels in from its corner.
    picture2 = new IconCanvasWidget(picture1);
    picture2->setObjectName(QStringLiteral("Picture2"));
    picture2->move(8, 8);
    command4[0] = button(this, "Command4_0", "Add", 120, 1680, 5175, 615);
    for (int i = 0; i < 3; ++i) {
        connect(command4[i], &QPushButton::clicked, this, [this, i] { onCommand4(i); });
    }
}

void EditorPage::setFieldText(int index, const QString& text) {
    // Setting a field to the text it holds raises no change in Qt; the length rule must still
    // see it, for the limit may have changed since.
    if (text3[index]->text() == text) {
        onText3Changed(index);
    } else {
        text3[index]->setText(text);
    }
}

void EditorPage::openForNewIcon() {
    setFieldText(0, QString());
    setFieldText(1, QStringLiteral("new"));
    setFieldText(2, QStringLiteral("(none)"));
    picture2->canvas().clear();
    picture2->refresh();
    // This caption is the mode that isAddMode reads back.
    command4[0]->setText(QStringLiteral("Add"));
}

void EditorPage::openForEntry(int k) {
    // k is an entry number, from 1 to the database's entry count.
    const IconEntry& entry = form_.database().entry(k);
    setFieldText(0, toQString(entry.iconFile));
    setFieldText(1, CalcCharset::toText(entry.name));
    setFieldText(2, CalcCharset::toText(entry.comment));
    // The drawing result is ignored here, unlike in browse, so the stored path stays in the field.
    form_.drawPicture(picture2, entry.iconFile);
    command4[0]->setText(QStringLiteral("Modify"));
}

bool EditorPage::isAddMode() const {
    // Any other caption, such as "Modify", means modify mode.
    return command4[0]->text() == QLatin1String("Add");
}

void EditorPage::onText3Changed(int index) {
    // The path field has no length limit.
    if (index == 0) {
        return;
    }
    const int limit = index == 1 ? kNameLimit : traitsOf(form_.database().targetModel).commentLimit;
    QLineEdit* field = text3[index];
    // Limits count calculator characters, one byte each.
    const std::string bytes = calcBytes(field->text());
    // A name typed as ten characters is 10 bytes against a limit of 8, so it is cut to its first 8
    // and set again.
    if (static_cast<int>(bytes.size()) <= limit) {
        return;
    }
    // setText moves the caret to the end, so it is restored and then clamped. A caret at 10 over
    // an 8-character result goes to 8; a caret at 3 stays at 3.
    const int caret = field->cursorPosition();
    const QString shortened = CalcCharset::toText(bytes.substr(0, static_cast<std::size_t>(limit)));
    field->setText(shortened); // raises the change again, which finds the text within the limit
    field->setCursorPosition(std::min(caret, static_cast<int>(shortened.size())));
}

void EditorPage::onCommand4(int index) {
    // Any index other than 0 or 1 cancels.
    switch (index) {
    case 0:
        confirm();
        break;
    case 1:
        browse();
        break;
    default:
        cancel();
        break;
    }
}

void EditorPage::browse() {
    form_.enterProgramDirectory();
    const QString path = form_.dialogs().openFile(QLatin1String(kPictureFilter), 2);
    // A cancelled dialog gives an empty path, which empties the field and clears the picture.
    text3[0]->setText(path);
    if (path.isEmpty()) {
        picture2->canvas().clear();
        picture2->refresh();
    } else if (!form_.drawPicture(picture2, toStdString(path))) {
        text3[0]->setText(QString()); // not kept, so that confirming asks for an icon
    }
    form_.enterProgramDirectory();
}

void EditorPage::confirm() {
    if (text3[0]->text().isEmpty()) {
        form_.dialogs().message(QStringLiteral("Please choose an icon"), UserDialogs::Icon::None);
        return;
    }
    // The name and comment are already within their limits here, because every change to them
    // passed onText3Changed.
    IconDatabase& db = form_.database();
    std::string name = calcBytes(text3[1]->text());
    std::string comment = calcBytes(text3[2]->text());
    std::string iconFile = toStdString(text3[0]->text());
    if (isAddMode()) {
        // name is copied rather than moved, because appendEntry needs it after the add. addEntry
        // gives no number once the database holds kMaxEntries.
        const std::optional<int> n = db.addEntry(name, std::move(comment), std::move(iconFile));
        if (!n) {
            form_.dialogs().message(
                QStringLiteral("The database holds %1 icons, as many as it can.")
                    .arg(IconDatabase::kMaxEntries),
                UserDialogs::Icon::Critical);
            return;
        }
        form_.summaryPage()->showFields(db);
        form_.explorerPage()->appendEntry(*n, name);
        form_.showPage(Form3::Page::Summary, Form3::Page::Editor);
        return;
    }
    // Modify mode acts on the entry selected in the explorer; an out-of-range number leaves
    // everything as it is and keeps the editor shown.
    const int k = form_.explorerPage()->currentEntry();
    if (k < 1 || k > db.entryCount()) {
        return;
    }
    db.modifyEntry(k, name, std::move(comment), std::move(iconFile));
    form_.explorerPage()->renameEntry(k, name);
    form_.showPage(Form3::Page::Explorer, Form3::Page::Editor);
    // The explorer's comment and picture are shown again from the changed entry.
    form_.explorerPage()->showEntryByNumber();
}

void EditorPage::cancel() {
    // Add is opened from the summary and Modify from the explorer, so the mode decides where
    // Cancel returns.
    form_.showPage(isAddMode() ? Form3::Page::Summary : Form3::Page::Explorer, Form3::Page::Editor);
}
