/*
 * Builds and parses an icon database's byte image: a 6-byte header of magic and big-endian count,
 * then per entry an 8-byte name, a big-endian size field, the two dimensions, 66 bitmap bytes and
 * the zero-padded comment. Writing and sizing share writtenRecordSize, so the reserved capacity
 * matches the output. Reading walks the records by their size fields and returns all of them or a
 * failure.
 */
#include "Payload.h"

#include "ByteOrder.h"

#include <algorithm>
#include <cassert>

namespace {

// Drops every zero byte, so padding goes, and so does any zero inside the text.
std::string withoutZeroBytes(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (std::uint8_t b : bytes) {
        if (b != 0) {
            text.push_back(static_cast<char>(b));
        }
    }
    return text;
}

// The size a record goes out with: the stored one, unless the comment would not fit in it.
std::uint16_t writtenRecordSize(const IconEntry& e) {
    const std::uint16_t needed = recordSizeFor(e.comment);
    // Example: a stored 80 with a 12-byte comment is under 82, so 70 + 12 + 2 = 84 goes out
    // instead.
    return e.recordSize >= payload::kMinRecordSize + e.comment.size() ? e.recordSize : needed;
}

} // namespace

std::size_t payloadSize(const std::vector<IconEntry>& entries) {
    std::size_t size = payload::kHeaderSize;
    for (const IconEntry& e : entries) {
        size += payload::kRecordSizeFieldEnd + writtenRecordSize(e);
    }
    return size;
}

std::vector<std::uint8_t> writePayload(const IconDatabase& db,
                                       const std::vector<IconBitmap>& bitmaps) {
    assert(bitmaps.size() == static_cast<std::size_t>(db.entryCount()));
    std::vector<std::uint8_t> out;
    out.reserve(payloadSize(db.entries()));
    for (char c : payload::kMagic) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
    byteorder::appendBigEndian16(out, static_cast<std::uint16_t>(db.entryCount()));
    for (std::size_t i = 0; i < db.entries().size(); ++i) {
        const IconEntry& e = db.entries()[i];
        for (std::size_t c = 0; c < payload::kNameSize; ++c) {
            // Names are cut to 8 bytes or padded with zeros to 8.
            out.push_back(c < e.name.size() ? static_cast<std::uint8_t>(e.name[c]) : 0);
        }
        const std::uint16_t size = writtenRecordSize(e);
        byteorder::appendBigEndian16(out, size);
        byteorder::appendBigEndian16(out, kIconSide);
        byteorder::appendBigEndian16(out, kIconSide);
        out.insert(out.end(), bitmaps[i].begin(), bitmaps[i].end());
        out.insert(out.end(), e.comment.begin(), e.comment.end());
        // The rest of the record after the comment is zeros: with the 84 above, two of them.
        out.insert(out.end(), size - payload::kMinRecordSize - e.comment.size(), 0);
    }
    return out;
}

Result<std::vector<PayloadRecord>> readPayload(std::span<const std::uint8_t> image,
                                               std::size_t offset) {
    if (offset > image.size() || image.size() - offset < payload::kMagic.size() ||
        !std::equal(payload::kMagic.begin(), payload::kMagic.end(), image.begin() + offset)) {
        return failure(std::string(payload::kNotADatabase), FailureKind::NotADatabase);
    }
    const auto bytes = image.subspan(offset);
    const Failure damaged = failure(std::string(payload::kDamaged));
    if (bytes.size() < payload::kHeaderSize) {
        return damaged;
    }
    const std::uint16_t count = byteorder::bigEndian16(bytes, payload::kCountOffset);
    if (count > IconDatabase::kMaxEntries) {
        return damaged;
    }
    std::vector<PayloadRecord> records;
    // Every record takes at least 80 bytes, so a count beyond what the data could hold reserves no
    // more than that.
    records.reserve(std::min<std::size_t>(count, bytes.size() / payload::kCommentOffset));
    std::size_t at = payload::kHeaderSize;
    for (int i = 0; i < count; ++i) {
        // The fixed 80 bytes up to the comment must be there before any field is read.
        if (bytes.size() - at < payload::kCommentOffset) {
            return damaged;
        }
        const auto record = bytes.subspan(at);
        const std::uint16_t size = byteorder::bigEndian16(record, payload::kRecordSizeOffset);
        // The size counts the bytes after its own field: at least 70, and no more than remain.
        if (size < payload::kMinRecordSize || record.size() - payload::kRecordSizeFieldEnd < size) {
            return damaged;
        }
        PayloadRecord r;
        r.name = withoutZeroBytes(record.subspan(payload::kNameOffset, payload::kNameSize));
        r.recordSize = size;
        std::copy_n(record.begin() + payload::kBitmapOffset, kIconBitmapSize, r.bitmap.begin());
        // The comment spans size minus 70 bytes from offset 80, padding included until the zeros
        // are dropped.
        r.comment = withoutZeroBytes(
            record.subspan(payload::kCommentOffset,
                           size - (payload::kCommentOffset - payload::kRecordSizeFieldEnd)));
        records.push_back(std::move(r));
        // The next record starts 10 + size bytes on; the dimension fields are never consulted.
        at += payload::kRecordSizeFieldEnd + size;
    }
    return records;
}
