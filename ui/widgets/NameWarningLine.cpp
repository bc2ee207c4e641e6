#include "NameWarningLine.h"

#include "CalcCharset.h"

#include <QLineEdit>

namespace {

// Below this the line is no longer read without effort: the rest is elided instead.
constexpr double kSmallestPoints = 6.5;

} // namespace

NameWarningLine::NameWarningLine(QLineEdit* field, QWidget* parent)
    : QLabel(parent), field_(field) {
    setTextFormat(Qt::PlainText);
    setAccessibleName(tr("Name warning"));
}

QString NameWarningLine::words(const NameWarning& warning, int self) {
    switch (warning.kind) {
    case NameWarning::Kind::NoProgramName:
        return tr("No program can have this name: the shell shows this icon for none.");
    case NameWarning::Kind::SameName: {
        const QString other = CalcCharset::toText(warning.otherName);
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
    return {};
}

void NameWarningLine::say(const std::vector<NameWarning>& warnings, int self) {
    QStringList sentences;
    for (const NameWarning& w : warnings) {
        sentences << words(w, self);
    }
    const QString text = sentences.join(QLatin1Char(' '));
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
    fit();
}

void NameWarningLine::fit() {
    QFont font = parentWidget() != nullptr ? parentWidget()->font() : QFont();
    while (QFontMetrics(font).horizontalAdvance(said_) > width() &&
           font.pointSizeF() - 0.5 >= kSmallestPoints) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    setFont(font);
    setText(QFontMetrics(font).elidedText(said_, Qt::ElideRight, width()));
}
