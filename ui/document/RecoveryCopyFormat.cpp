/*
 * Encodes and decodes the recovery copy: an eight-byte magic, one model byte, a two-byte
 * big-endian name length, the name, then the calculator payload. encode builds a throwaway
 * database from the snapshot so it can reuse writePayload. decode checks the header, the name and
 * every record, and fails as damaged on any mismatch.
 */
#include "RecoveryCopyFormat.h"

#include "CalcFileLayout.h"
#include "DatabaseCreator.h"
#include "IconDatabase.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view kMagic = "KSRECOV1";
constexpr std::size_t kModelOffset = kMagic.size();
constexpr std::size_t kNameLengthOffset = kModelOffset + 1;
constexpr std::size_t kNameOffset = kNameLengthOffset + 2;
// Magic 8, model 1 and length 2 put the name at byte 11.
static_assert(kNameOffset == 11);
constexpr std::uint8_t kTi89 = 89;
constexpr std::uint8_t kTi92Plus = 92;
// The longest record a calculator file can hold: one alone in the largest payload.
constexpr std::size_t kMaxRecordBytes =
    calcfile::kMaxPayloadSize - payload::kHeaderSize - payload::kRecordSizeFieldEnd;

constexpr std::string_view kDamaged = "is damaged";

// Reasons found after the header share one prefix, as in "is damaged: it goes on after its last
// icon".
Failure damaged(std::string_view why) {
    return failure(std::string(kDamaged) + ": " + std::string(why), FailureKind::NotADatabase);
}

} // namespace

bool RecoveryCopyFormat::isNameKept(const std::string& name, TargetModel model) {
    return name.empty() || DatabaseCreator::canNameFile(name, model);
}

std::vector<std::uint8_t> RecoveryCopyFormat::encode(const Snapshot& snapshot,
                                                     const std::vector<IconBitmap>& bitmaps) {
    IconDatabase db;
    db.targetModel = snapshot.model;
    (void)db.appendEntries(snapshot.entries);
    // A name no file could take is dropped, so decode, which refuses such names, still accepts the
    // copy.
    const std::string name = isNameKept(snapshot.name, snapshot.model) ? snapshot.name : "";
    std::vector<std::uint8_t> bytes(kMagic.begin(), kMagic.end());
    bytes.push_back(snapshot.model == TargetModel::Ti89 ? kTi89 : kTi92Plus);
    // The length is written high byte first: a 300-byte name gives 0x01 then 0x2C.
    bytes.push_back(static_cast<std::uint8_t>(name.size() >> 8));
    bytes.push_back(static_cast<std::uint8_t>(name.size() & 0xFF));
    bytes.insert(bytes.end(), name.begin(), name.end());
    const std::vector<std::uint8_t> payload = writePayload(db, bitmaps);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

Result<RecoveryCopyFormat::Recovered>
RecoveryCopyFormat::decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kNameOffset || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()) ||
        (bytes[kModelOffset] != kTi89 && bytes[kModelOffset] != kTi92Plus)) {
        return failure(std::string(kDamaged), FailureKind::NotADatabase);
    }
    const std::size_t nameLength =
        std::size_t{bytes[kNameLengthOffset]} << 8 | bytes[kNameLengthOffset + 1];
    // The size is already at least kNameOffset, so the subtraction cannot wrap, and a length
    // reaching past the end is refused before the name is copied.
    if (bytes.size() - kNameOffset < nameLength) {
        return failure(std::string(kDamaged), FailureKind::NotADatabase);
    }
    Recovered recovered;
    recovered.model = bytes[kModelOffset] == kTi89 ? TargetModel::Ti89 : TargetModel::Ti92PlusV200;
    recovered.name.assign(bytes.begin() + kNameOffset, bytes.begin() + kNameOffset + nameLength);
    if (!isNameKept(recovered.name, recovered.model)) {
        return damaged("its database name cannot be the name of a file");
    }
    // The records as a database file's are read, then held to what such a file can hold.
    const std::size_t payloadAt = kNameOffset + nameLength;
    Result<std::vector<PayloadRecord>> records = readPayload(bytes, payloadAt);
    if (!records) {
        return damaged(records.error());
    }
    // Adds the header and each record's size field and size to find where the last record ends; a
    // copy of any other length fails.
    std::size_t end = payloadAt + payload::kHeaderSize;
    for (const PayloadRecord& r : *records) {
        // No real database file holds a record larger than one alone in the biggest payload.
        if (r.recordSize > kMaxRecordBytes) {
            return damaged("an icon's comment is longer than a calculator file holds");
        }
        end += payload::kRecordSizeFieldEnd + r.recordSize;
    }
    if (end != bytes.size()) {
        return damaged("it goes on after its last icon");
    }
    recovered.records = std::move(*records);
    return recovered;
}
