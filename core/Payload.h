#pragma once

#include "IconBitmap.h"
#include "IconDatabase.h"
#include "Result.h"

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

// Why a payload cannot be read, as predicates behind the file's name.
constexpr std::string_view kNotADatabase = "is not a valid database for Kestrane";
constexpr std::string_view kDamaged = "is damaged: the icons it announces do not fit in it";

} // namespace payload

// The payload of db; bitmaps[k - 1] holds the pixels of entry k. A record goes out with the size
// its entry stores, its comment padded with zeros to fill it, so that a record read from a file
// goes back out as it came; a stored size too small for the comment is recomputed.
std::vector<std::uint8_t> writePayload(const IconDatabase& db,
                                       const std::vector<IconBitmap>& bitmaps);

// A record as read: name and comment with their zero bytes dropped.
struct PayloadRecord {
    std::string name;
    std::string comment;
    std::uint16_t recordSize = 0;
    IconBitmap bitmap{};
};

// Reads the payload that starts at offset within image, all records or none. Never reads outside
// image. Fails with kNotADatabase when the magic does not match, with kDamaged when the records
// announced do not fit or are more than a database holds.
Result<std::vector<PayloadRecord>> readPayload(std::span<const std::uint8_t> image,
                                               std::size_t offset);

// The size of the payload of these entries, without building it.
std::size_t payloadSize(const std::vector<IconEntry>& entries);
