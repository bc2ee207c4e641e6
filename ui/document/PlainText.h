#pragma once

#include <QString>
#include <QTextDocument>

// A tooltip is read as rich text whenever its text looks like HTML, and rich text loads the
// pictures an <img> names, files and FIFOs alike, on the window's thread. Every tooltip that shows
// a text from outside (a file, a calculator, a setting, a command line) goes through this: the
// text is escaped into a paragraph of its own, so it shows exactly as it is, line breaks and
// spaces kept. Labels and boxes take Qt::PlainText instead.
namespace plaintext {

inline QString toolTip(const QString& text) {
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

} // namespace plaintext
