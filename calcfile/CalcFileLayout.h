#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The layout of a single-variable calculator file (".89y", ".9xy") holding one variable of type
// "other", written once: every other file takes its offsets and names from here.
//
//   0  signature           8   "**TI89**" or "**TI92P*"
//   8  format marker       2   01 00
//  10  default folder      8
//  18  comment            40
//  58  variable count      2   little-endian, always 1 here
//  60  variable entry     16   data offset (4, LE), name (8), type (1), attribute (1), 2 zero
//  76  file size           4   little-endian, the whole file
//  80  data marker         2   A5 5A
//  82  data                    4 zero bytes, then the variable's data:
//  86    size word         2   big-endian, the bytes that follow it
//  88    content               the wrapped binary (for an icon database, its payload)
//        trailer               00, type tag, 00, F8
//  end checksum            2   little-endian sum of the variable's data, size word included
namespace calcfile {

constexpr std::string_view kSignatureTi89 = "**TI89**";
constexpr std::string_view kSignatureTi92Plus = "**TI92P*";

constexpr std::size_t kSignatureOffset = 0;
constexpr std::size_t kSignatureSize = 8;
constexpr std::size_t kFormatMarkerOffset = kSignatureOffset + kSignatureSize;
constexpr std::size_t kFormatMarkerSize = 2;
constexpr std::size_t kFolderOffset = kFormatMarkerOffset + kFormatMarkerSize;
constexpr std::size_t kNameSize = 8; // folder and variable names alike
constexpr std::size_t kCommentOffset = kFolderOffset + kNameSize;
constexpr std::size_t kCommentSize = 40;
constexpr std::size_t kVariableCountOffset = kCommentOffset + kCommentSize;
constexpr std::size_t kEntryOffset = kVariableCountOffset + 2;
constexpr std::size_t kEntryDataOffsetField = kEntryOffset;
constexpr std::size_t kEntryNameOffset = kEntryDataOffsetField + 4;
constexpr std::size_t kEntryTypeOffset = kEntryNameOffset + kNameSize;
constexpr std::size_t kEntryAttributeOffset = kEntryTypeOffset + 1;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kFileSizeOffset = kEntryOffset + kEntrySize;
constexpr std::size_t kDataMarkerOffset = kFileSizeOffset + 4;
constexpr std::uint8_t kDataMarker[2] = {0xA5, 0x5A};
constexpr std::size_t kDataOffset = kDataMarkerOffset + 2;
constexpr std::size_t kSizeWordOffset = kDataOffset + 4;
constexpr std::size_t kSizeWordLength = 2;
constexpr std::size_t kContentOffset = kSizeWordOffset + kSizeWordLength;
constexpr std::size_t kChecksumSize = 2;
// Everything but the variable's data: header, the 4 zero bytes, the checksum.
constexpr std::size_t kFramingSize = kSizeWordOffset + kChecksumSize;

static_assert(kVariableCountOffset == 58);
static_assert(kFileSizeOffset == 76);
static_assert(kDataOffset == 82);
static_assert(kContentOffset == 88, "the shell and every reader find the payload at 88");

// The variable of an icon database.
constexpr std::string_view kFolder = "main";
constexpr std::string_view kVariableName = "ksicons";
constexpr std::string_view kIconTypeTag = "icon";
constexpr std::uint8_t kOtherTypeId = 0x1C;
constexpr std::uint8_t kOtherEndMark = 0xF8; // last byte of an "other" variable's data
constexpr std::string_view kFileComment = "Kestrane icon database";
static_assert(kFileComment.size() < kCommentSize);

// In the calculator's RAM a variable is one heap block of at most this many bytes: the variable's
// data, its size word included.
constexpr std::size_t kMaxHeapBlock = 65520;

// Bytes an "other" variable adds behind its content: 00, the tag, 00, F8.
constexpr std::size_t trailerSize(std::string_view typeTag) {
    return typeTag.size() + 3;
}

// The largest binary one variable holds with this type tag.
constexpr std::size_t maxContentSize(std::string_view typeTag) {
    return kMaxHeapBlock - kSizeWordLength - trailerSize(typeTag);
}

// The largest icon database payload one calculator file holds.
constexpr std::size_t kMaxPayloadSize = maxContentSize(kIconTypeTag);
static_assert(kMaxPayloadSize == 65511);

// No calculator file of one variable is larger than this.
constexpr std::size_t kMaxFileSize = kFramingSize + kMaxHeapBlock;

} // namespace calcfile
