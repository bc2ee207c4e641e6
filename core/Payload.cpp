#include "Payload.h"

#include <algorithm>
#include <cassert>

namespace {

void putU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

std::uint16_t getU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

std::string withoutZeroBytes(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (std::uint8_t b : bytes) {
        if (b != 0) {
            text.push_back(static_cast<char>(b));
        }
    }
    return text;
}

} // namespace

std::vector<std::uint8_t> writePayload(const IconDatabase& db,
                                       const std::vector<IconBitmap>& bitmaps) {
    assert(bitmaps.size() == static_cast<std::size_t>(db.entryCount()));
    std::size_t size = payload::kHeaderSize;
    for (const IconEntry& e : db.entries()) {
        size += payload::kCommentOffset + e.comment.size() + 2;
    }
    std::vector<std::uint8_t> out;
    out.reserve(size);
    for (char c : payload::kMagic) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
    putU16(out, static_cast<std::uint16_t>(db.entryCount()));
    for (std::size_t i = 0; i < db.entries().size(); ++i) {
        const IconEntry& e = db.entries()[i];
        for (std::size_t c = 0; c < payload::kNameSize; ++c) {
            out.push_back(c < e.name.size() ? static_cast<std::uint8_t>(e.name[c]) : 0);
        }
        putU16(out, e.recordSize);
        putU16(out, kIconSide);
        putU16(out, kIconSide);
        out.insert(out.end(), bitmaps[i].begin(), bitmaps[i].end());
        out.insert(out.end(), e.comment.begin(), e.comment.end());
        out.insert(out.end(), e.comment.size() % 2 == 1 ? 1 : 2, 0);
    }
    return out;
}

PayloadReadResult readPayload(std::span<const std::uint8_t> image, std::size_t offset) {
    using Status = PayloadReadResult::Status;
    PayloadReadResult result;
    if (offset > image.size() || image.size() - offset < payload::kMagic.size() ||
        !std::equal(payload::kMagic.begin(), payload::kMagic.end(), image.begin() + offset)) {
        result.status = Status::NoDatabase;
        return result;
    }
    const auto bytes = image.subspan(offset);
    result.status = Status::Damaged;
    if (bytes.size() < payload::kHeaderSize) {
        return result;
    }
    const std::uint16_t count = getU16(bytes, payload::kCountOffset);
    if (count > IconDatabase::kMaxEntries) {
        return result;
    }
    std::vector<PayloadRecord> records;
    records.reserve(std::min<std::size_t>(count, bytes.size() / payload::kCommentOffset));
    std::size_t at = payload::kHeaderSize;
    for (int i = 0; i < count; ++i) {
        if (bytes.size() - at < payload::kCommentOffset) {
            return result;
        }
        const auto record = bytes.subspan(at);
        const std::uint16_t size = getU16(record, payload::kRecordSizeOffset);
        if (size < payload::kMinRecordSize || record.size() - payload::kRecordSizeFieldEnd < size) {
            return result;
        }
        PayloadRecord r;
        r.name = withoutZeroBytes(record.subspan(payload::kNameOffset, payload::kNameSize));
        r.recordSize = size;
        std::copy_n(record.begin() + payload::kBitmapOffset, kIconBitmapSize, r.bitmap.begin());
        r.comment = withoutZeroBytes(
            record.subspan(payload::kCommentOffset,
                           size - (payload::kCommentOffset - payload::kRecordSizeFieldEnd)));
        records.push_back(std::move(r));
        at += payload::kRecordSizeFieldEnd + size;
    }
    result.status = Status::Ok;
    result.records = std::move(records);
    return result;
}
