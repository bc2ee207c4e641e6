/*
 * Builds the pages' controls at places given in twips, each with its object name and the settings
 * every control of its kind shares, and works out how much another font enlarges the pages.
 * scaleForFont compares a font with the wizard's own (Nimbus Sans, 8 pt) by line height and by the
 * width of the tightest captions as translated, and the largest ratio wins, so no caption outgrows
 * its place. heading builds on label, and nameAfter reads a label's caption to name its control.
 */
#include "PageWidgets.h"

#include "KeptTexts.h"

#include "Twips.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace pagewidgets {

double scaleForFont(const QFont& font) {
    const QFont own(QStringLiteral("Nimbus Sans"), 8);
    if (font == own) {
        return 1.0; // exactly, so that the pages keep their pixels
    }
    // Mirrors heading() below: 9.75/8 larger and bold, so heading captions are measured as they
    // are drawn.
    auto headingOf = [](QFont f) {
        f.setPointSizeF(f.pointSizeF() * 9.75 / 8);
        f.setBold(true);
        return f;
    };
    // The captions with the least room to spare, as the pages show them.
    struct Sample {
        const char* context;
        const char* text;
        bool heading;
    };
    static const Sample samples[] = {
        {"SetupPage", "Enter the name and the type of your database:", true},
        {"SummaryPage", "Database:", true},
        {"ExplorerPage", kepttexts::kExplorerHeading, true},
        {"ExplorerPage", "&Name (8 max):", false},
        {"ExplorerPage", "&Index:", false},
        {"PageWidgets", "Comment (32):", false},
        {"PageWidgets", "Comment (20):", false},
        {"SummaryPage", "Number of icons:", false},
        {"SummaryPage", "&Explore", false},
        {"SummaryPage", "C&hange", false},
        {"SummaryPage", "&Merge", false},
        {"SummaryPage", "&Add", false},
        {"EditorPage", "&Cancel", false},
        {"EditorPage", "&Browse", false},
        {"ExplorerPage", "&Sort", false},
        {"ExplorerPage", "&Delete", false},
        {"ExplorerPage", "&Modify", false},
        {"SetupPage", "TI-&92+/V200", false},
    };
    // The height ratio is the starting value, so the factor never falls below how much the lines
    // grow; heights of 16 against 13 give about 1.23 before any caption is measured.
    double scale = QFontMetricsF(font).height() / QFontMetricsF(own).height();
    for (const Sample& s : samples) {
        // Translated in the same context the page uses, so the text measured is the one shown.
        QString text = QCoreApplication::translate(s.context, s.text);
        // The mnemonic's ampersand is not drawn, so it is left out of the width.
        text.remove(QLatin1Char('&'));
        const QFontMetricsF given(s.heading ? headingOf(font) : font);
        const QFontMetricsF reference(s.heading ? headingOf(own) : own);
        // Each caption can only raise the factor: one measuring 110 against 100 lifts a 1.05 scale
        // to 1.1. A font smaller on every count yields a factor below 1.
        scale = std::max(scale, given.horizontalAdvance(text) / reference.horizontalAdvance(text));
    }
    return scale;
}

QPushButton* button(QWidget* page, const QString& objectName, const QString& caption, int left,
                    int top, int width, int height) {
    auto* b = new QPushButton(caption, page);
    b->setObjectName(objectName);
    b->setGeometry(twipsRect(left, top, width, height));
    // A button does not become the default just by taking focus, so Enter keeps whatever default
    // the page sets.
    b->setAutoDefault(false);
    return b;
}

QLabel* label(QWidget* page, const QString& objectName, const QString& caption, int left, int top,
              int width, int height) {
    auto* l = new QLabel(caption, page);
    l->setObjectName(objectName);
    l->setGeometry(twipsRect(left, top, width, height));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Captions are never read as rich text, even with '<' in a translation.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel* heading(QWidget* page, const QString& objectName, const QString& caption, int left, int top,
                int width, int height) {
    QLabel* l = label(page, objectName, caption, left, top, width, height);
    QFont font = l->font();
    // 9.75 pt beside the wizard's own font, in proportion beside another.
    font.setPointSizeF(twipsScale() == 1.0 ? 9.75 : font.pointSizeF() * 9.75 / 8);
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
    // Drops each '&' that is not followed by another, so "&Name (8 max):" becomes "Name (8 max):"
    // and "&&" keeps one '&'.
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    caption = caption.trimmed();
    if (caption.endsWith(QLatin1Char(':'))) {
        caption.chop(1);
    }
    // Trimmed again because a space may stand before the colon that was chopped.
    control->setAccessibleName(caption.trimmed());
}

QString translatedCommentCaption(const QString& caption) {
    // The captions of the models, for the catalogues.
    [[maybe_unused]] static const char* const captions[] = {
        QT_TRANSLATE_NOOP("PageWidgets", "Comment (20):"),
        QT_TRANSLATE_NOOP("PageWidgets", "Comment (32):")};
    // The lookup is by the caption's UTF-8 text; a caption not in the catalogue comes back as
    // given.
    return QCoreApplication::translate("PageWidgets", caption.toUtf8().constData());
}

QFrame* pictureFrame(QWidget* page, const QString& objectName, int left, int top) {
    auto* f = new QFrame(page);
    f->setObjectName(objectName);
    // Every picture frame is the same 615 twips square; only its corner varies.
    f->setGeometry(twipsRect(left, top, 615, 615));
    f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    f->setAutoFillBackground(true);
    return f;
}

} // namespace pagewidgets
