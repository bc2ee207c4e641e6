/*
 * Guesses which candidate a mistyped word meant. A candidate that is the only one starting with
 * the word wins outright. Otherwise the winner is the candidate with the smallest optimal string
 * alignment distance, if that distance is within a limit set by the word's length. An empty word
 * gets no guess.
 */
#include "Suggestion.h"

#include <algorithm>
#include <vector>

qsizetype Suggestion::distance(const QString& a, const QString& b) {
    // Optimal string alignment: Levenshtein plus a swap of two neighbours, the commonest typo.
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // d[i][j] is the distance between the first i letters of a and the first j of b; the first row
    // and column cost one per letter inserted or deleted.
    std::vector<std::vector<qsizetype>> d(n + 1, std::vector<qsizetype>(m + 1));
    for (qsizetype i = 0; i <= n; ++i) {
        d[i][0] = i;
    }
    for (qsizetype j = 0; j <= m; ++j) {
        d[0][j] = j;
    }
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const qsizetype cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // A swap of neighbours costs one: "ab" against "ba" gives d[2][2] = d[0][0] + 1 = 1,
            // where plain Levenshtein gives 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[n][m];
}

QString Suggestion::closest(const QString& word, const QStringList& candidates) {
    if (word.isEmpty()) {
        return {};
    }
    QStringList starting;
    for (const QString& candidate : candidates) {
        if (candidate.startsWith(word)) {
            starting << candidate;
        }
    }
    // When several candidates share the prefix, such as "c" for "create" and "check", the prefix
    // decides nothing and distance is used instead.
    if (starting.size() == 1) {
        return starting.front();
    }
    // Beyond that, a guess would more often be wrong than helpful.
    const qsizetype most = word.size() <= 3 ? 1 : 2;
    QString best;
    // Starting one above the limit means only a close enough candidate replaces the empty result;
    // "modle" against "model" is one swap, within the limit of 2. The strict comparison keeps the
    // first candidate on ties.
    qsizetype bestDistance = most + 1;
    for (const QString& candidate : candidates) {
        const qsizetype d = distance(word, candidate);
        if (d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}
