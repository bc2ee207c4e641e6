#pragma once

#include <QString>
#include <QStringList>

// The word a mistyped one was most likely meant to be, as git and cargo guess it: "creat" is
// create, "--modle" is --model.
class Suggestion {
public:
    // The candidate closest to word (a letter left out, added, changed, or two swapped, at most
    // twice, once for short words; or a word that starts with it alone); empty when none is
    // close enough.
    static QString closest(const QString& word, const QStringList& candidates);

    // The letters to change, add, remove or swap to make one word the other.
    static qsizetype distance(const QString& a, const QString& b);
};
