#pragma once

#include "IconBitmap.h"
#include "IconDatabase.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The byte image of an icon database, as the shell on the calculator reads it.
namespace payload {

constexpr std::string_view kMagic = "kvrm";
constexpr std::size_t kMagicOffset = 0;
constexpr std::size_t kCountOffset = 4;
constexpr std::size_t kHeaderSize = 6; // magic and count; the records follow

// Entry record, offsets from its first byte.
constexpr std::size_t kNameOffset = 0;
constexpr std::size_t kNameSize = 8;
constexpr std::size_t kRecordSizeOffset = 8;
constexpr std::size_t kRecordSizeFieldEnd = 10; // R counts the bytes from here on
constexpr std::size_t kDimensionsOffset = 10;   // height, width: both 22
constexpr std::size_t kBitmapOffset = 14;
constexpr std::size_t kCommentOffset = kBitmapOffset + kIconBitmapSize;
constexpr std::uint16_t kMinRecordSize = kCommentOffset - kRecordSizeFieldEnd;

static_assert(kCountOffset == kMagicOffset + kMagic.size());
static_assert(kHeaderSize == kCountOffset + 2);
static_assert(kRecordSizeOffset == kNameOffset + kNameSize);
static_assert(kBitmapOffset == kDimensionsOffset + 4);
static_assert(kCommentOffset == 80);
static_assert(kMinRecordSize == 70);

// Where the payload starts inside a calculator variable file.
constexpr std::size_t kOffsetInCalculatorFile = 88;
// The largest payload one calculator variable holds: a heap block of 65,520 bytes less the
// variable's size word and the type tag "icon" with its framing (00, tag, 00, F8).
constexpr std::size_t kMaxSizeInOneVariable = 65511;

} // namespace payload

// The payload of db; bitmaps[k - 1] holds the pixels of entry k. Record sizes are written as
// stored in the entries, never recomputed: a record read from a file goes back out as it came.
std::vector<std::uint8_t> writePayload(const IconDatabase& db,
                                       const std::vector<IconBitmap>& bitmaps);

// A record as read: name and comment with their zero bytes dropped.
struct PayloadRecord {
    std::string name;
    std::string comment;
    std::uint16_t recordSize = 0;
    IconBitmap bitmap{};
};

struct PayloadReadResult {
    enum class Status {
        Ok,
        NoDatabase, // the magic does not match
        Damaged,    // the records announced do not fit, or cannot be held
    };
    Status status = Status::NoDatabase;
    std::vector<PayloadRecord> records; // empty unless Ok
};

// Reads the payload that starts at offset within image. Never reads outside image; a damaged
// payload yields no records at all.
PayloadReadResult readPayload(std::span<const std::uint8_t> image, std::size_t offset);
