#pragma once

#include <QString>
#include <QTextDocument>

// What a tooltip shows of its text: Qt reads it as rich text when it looks like HTML.
inline QString shownOfToolTip(const QString& tip) {
    QTextDocument document;
    if (Qt::mightBeRichText(tip)) {
        document.setHtml(tip);
    } else {
        document.setPlainText(tip);
    }
    return document.toPlainText();
}
