/*
 * Creates a page's controls as children of the page, each with an object name and a geometry given
 * in twips and converted by twipsRect. heading builds on label and then enlarges the font.
 * nameAfter gives a control its label's caption as accessible name, and translatedCommentCaption
 * looks captions up in the "PageWidgets" context.
 */
#include "PageWidgets.h"

#include "Twips.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace pagewidgets {

QPushButton* button(QWidget* page, const QString& objectName, const QString& caption, int left,
                    int top, int width, int height) {
    auto* b = new QPushButton(caption, page);
    b->setObjectName(objectName);
    b->setGeometry(twipsRect(left, top, width, height));
    // A focused button never becomes the default button that Enter presses.
    b->setAutoDefault(false);
    return b;
}

QLabel* label(QWidget* page, const QString& objectName, const QString& caption, int left, int top,
              int width, int height) {
    auto* l = new QLabel(caption, page);
    l->setObjectName(objectName);
    l->setGeometry(twipsRect(left, top, width, height));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Captions show as written and are never read as rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel* heading(QWidget* page, const QString& objectName, const QString& caption, int left, int top,
                int width, int height) {
    QLabel* l = label(page, objectName, caption, left, top, width, height);
    QFont font = l->font();
    font.setPointSizeF(9.75);
    font.setBold(true);
    l->setFont(font);
    return l;
}

QLineEdit* field(QWidget* page, const QString& objectName, bool readOnly, int left, int top,
                 int width, int height) {
    auto* f = new QLineEdit(page);
    f->setObjectName(objectName);
    f->setGeometry(twipsRect(left, top, width, height));
    f->setAlignment(Qt::AlignCenter);
    f->setReadOnly(readOnly);
    if (readOnly) {
        f->setFocusPolicy(Qt::ClickFocus); // no Tab stop, but its text can still be copied
    }
    return f;
}

void nameAfter(QWidget* control, const QLabel* label) {
    QString caption = label->text();
    // Drops each & that is not followed by another, so "&Name:" becomes "Name:" and "A && B"
    // becomes "A & B". The trailing colon is then cut, giving "Name".
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    caption = caption.trimmed();
    if (caption.endsWith(QLatin1Char(':'))) {
        caption.chop(1);
    }
    control->setAccessibleName(caption.trimmed());
}

QString translatedCommentCaption(const QString& caption) {
    // The captions of the models, for the catalogues.
    [[maybe_unused]] static const char* const captions[] = {
        QT_TRANSLATE_NOOP("PageWidgets", "Comment (20):"),
        QT_TRANSLATE_NOOP("PageWidgets", "Comment (32):")};
    // The array only marks the two captions for extraction. At run time, a caption without a
    // translation comes back as it was passed.
    return QCoreApplication::translate("PageWidgets", caption.toUtf8().constData());
}

QFrame* pictureFrame(QWidget* page, const QString& objectName, int left, int top) {
    auto* f = new QFrame(page);
    f->setObjectName(objectName);
    // 615 twips round to (615 + 7) / 15 = 41 pixels a side.
    f->setGeometry(twipsRect(left, top, 615, 615));
    f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The background is filled, so the palette role the canvas sets on focus is painted.
    f->setAutoFillBackground(true);
    return f;
}

} // namespace pagewidgets
