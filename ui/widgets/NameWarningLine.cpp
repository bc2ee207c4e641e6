/*
 * Keeps a label in step with its name field through two connections: a user's edit strips
 * characters the calculator lacks and records them in leftOut_, and any text change runs refresh.
 * refresh asks the context source anew, joins the recorded left-out warnings with IconNames'
 * warnings for the current name, and hands them to say. say words them and skips work when the
 * text is unchanged, and fit keeps the result on one line. restart clears the record when a new
 * edit begins.
 */
#include "NameWarningLine.h"

#include "CalcCharset.h"
#include "IconNames.h"

#include <QLineEdit>

#include <algorithm>

namespace {

// Below this the line is no longer read without effort: the rest is elided instead.
constexpr double kSmallestPoints = 6.5;

} // namespace

NameWarningLine::NameWarningLine(QLineEdit* field, ContextSource context, QWidget* parent)
    : QLabel(parent), field_(field), context_(std::move(context)) {
    setTextFormat(Qt::PlainText);
    setAccessibleName(tr("Name warning"));
    // textEdited comes only from the user, not from setText, so the setText that strips characters
    // does not run this slot again.
    connect(field, &QLineEdit::textEdited, this, &NameWarningLine::leaveOutForeignCharacters);
    connect(field, &QLineEdit::textChanged, this, &NameWarningLine::refresh);
}

void NameWarningLine::restart() {
    leftOut_.clear();
    refresh();
}

void NameWarningLine::refresh() {
    const Context context = context_();
    // Left-out characters come first in the line, then what IconNames finds in the name.
    std::vector<NameWarning> warnings = leftOut_;
    const std::vector<NameWarning> more = IconNames::warningsFor(
        IconNames::fromTyped(field_->text()).name, context.names, context.self);
    warnings.insert(warnings.end(), more.begin(), more.end());
    say(warnings, context.self);
}

void NameWarningLine::leaveOutForeignCharacters() {
    const QString typed = field_->text();
    const std::vector<NameWarning> lacking = IconNames::fromTyped(typed).leftOut;
    if (lacking.empty()) {
        return;
    }
    // Said for the rest of the edit: the user may look up only once the name is typed.
    for (const NameWarning& w : lacking) {
        // A character lost twice is named once.
        if (std::find(leftOut_.begin(), leftOut_.end(), w) == leftOut_.end()) {
            leftOut_.push_back(w);
        }
    }
    // Maps the caret into the kept text. For "aÜb" with the caret at 2 and Ü lacking: after 'a'
    // keptCaret is 1, after Ü it stays 1, and 'b' ends past the caret, giving "ab" with the caret
    // at 1.
    const int caret = field_->cursorPosition();
    QString kept;
    int keptCaret = 0;
    for (qsizetype i = 0; i < typed.size();) {
        // A surrogate pair is taken whole, so a character outside the basic plane compares as one
        // code with w.character.
        const qsizetype length = typed.at(i).isHighSurrogate() && i + 1 < typed.size() ? 2 : 1;
        const QString c = typed.mid(i, length);
        const char32_t code = c.toUcs4().value(0);
        const bool left = std::any_of(lacking.begin(), lacking.end(),
                                      [code](const NameWarning& w) { return w.character == code; });
        if (!left) {
            kept += c;
        }
        i += length;
        if (i <= caret) {
            keptCaret = static_cast<int>(kept.size());
        }
    }
    // leftOut_ is already filled here, so the refresh this triggers names the left-out characters.
    field_->setText(kept); // raises the change, which says why
    field_->setCursorPosition(std::min(keptCaret, static_cast<int>(field_->text().size())));
}

QString NameWarningLine::words(const NameWarning& warning, int self) {
    switch (warning.kind) {
    case NameWarning::Kind::NoProgramName:
        return tr("No program can have this name: the shell shows this icon for none.");
    case NameWarning::Kind::SameName: {
        const QString other = CalcCharset::toText(warning.otherName);
        // The lower-numbered icon wins: with self 5 and otherIcon 3, the other icon is the one the
        // shell takes.
        return warning.otherIcon < self
                   ? tr("Icon %1 “%2” has this name: the shell takes that one, the first.")
                         .arg(QString::number(warning.otherIcon), other)
                   : tr("Icon %1 “%2” has this name too: the shell takes this one, the first.")
                         .arg(QString::number(warning.otherIcon), other);
    }
    case NameWarning::Kind::LeftOut:
        return tr("“%1” is not one of the calculator's characters and was left out.")
            .arg(QString::fromUcs4(&warning.character, 1));
    }
    // Reached only for a kind outside the listed cases.
    return {};
}

void NameWarningLine::say(const std::vector<NameWarning>& warnings, int self) {
    QStringList sentences;
    for (const NameWarning& w : warnings) {
        sentences << words(w, self);
    }
    const QString text = sentences.join(QLatin1Char(' '));
    // An unchanged text keeps the tool tip, the description and the font as they are.
    if (text == said_) {
        return;
    }
    said_ = text;
    setToolTip(said_);
    // Heard with the field, as it changes.
    field_->setAccessibleDescription(said_);
    fit();
}

void NameWarningLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // A new width can need a different size or elision.
    fit();
}

void NameWarningLine::fit() {
    // Starting from the parent's font each time lets a shorter text grow back; from 9 points the
    // loop steps down 8.5, 8, 7.5, 7, 6.5 and no further.
    QFont font = parentWidget() != nullptr ? parentWidget()->font() : QFont();
    while (QFontMetrics(font).horizontalAdvance(said_) > width() &&
           font.pointSizeF() - 0.5 >= kSmallestPoints) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    setFont(font);
    setText(QFontMetrics(font).elidedText(said_, Qt::ElideRight, width()));
}
