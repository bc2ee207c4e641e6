/*
 * Truncates every comment longer than limit. At construction it keeps only the entries it will
 * change, so undo restores those whole.
 */
#include "ShortenCommentsCommand.h"

ShortenCommentsCommand::ShortenCommentsCommand(const QString& text, IconDocument& document,
                                               int limit)
    : DatabaseCommand(text, document), limit_(static_cast<std::size_t>(limit)) {
    const IconDatabase& db = document.database();
    for (int k = 1; k <= db.entryCount(); ++k) {
        if (db.entry(k).comment.size() > limit_) {
            shortened_.push_back({k, db.entry(k)});
        }
    }
}

int ShortenCommentsCommand::apply() {
    for (const Shortened& s : shortened_) {
        // substr counts bytes: a limit of 5 turns an 8-byte comment into its first 5 bytes.
        edit().modifyEntry(s.k, s.before.name, s.before.comment.substr(0, limit_),
                           s.before.iconFile);
    }
    // With nothing shortened, entry 1 is shown.
    return shortened_.empty() ? 1 : shortened_.front().k;
}

int ShortenCommentsCommand::revert() {
    for (const Shortened& s : shortened_) {
        edit().replaceEntry(s.k, s.before);
    }
    return shortened_.empty() ? 1 : shortened_.front().k;
}
