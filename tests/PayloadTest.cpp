/*
 * Pins the byte layout of the icon payload that writePayload builds and readPayload parses: the
 * four bytes "kvrm", a big-endian 16-bit count, then per entry an 8-byte zero-padded name, a
 * big-endian 16-bit record size, four bytes the reader ignores, a 66-byte bitmap, and the comment
 * closed by zero bytes. The record size counts everything after itself, so the reader steps from
 * record to record by it and the writer must fill exactly that many bytes. statusOf sorts each
 * read into accepted, no database at all, or damaged. The hand-built one-entry payload is the
 * reference that the damage cases cut short or alter.
 */
#include "Payload.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

enum class ReadStatus { Ok, NoDatabase, Damaged };

// What a read came to, in the three outcomes a reader tells apart.
template <typename R> ReadStatus statusOf(const R& read) {
    if (read.ok()) {
        return ReadStatus::Ok;
    }
    // Any error other than payload::kNotADatabase counts as damage.
    return read.error() == payload::kNotADatabase ? ReadStatus::NoDatabase : ReadStatus::Damaged;
}

// A bitmap with only the high bit of its first byte set, the same single pixel that
// oneEntryPayload sets.
IconBitmap topLeftPixel() {
    IconBitmap b{};
    b[0] = 0x80;
    return b;
}

Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// One entry "calc", comment "abc", only the top-left pixel black.
Bytes oneEntryPayload() {
    // Offsets: magic 0-3, count 4-5, name 6-13, record size 14-15 (0x4A = 74), ignored bytes
    // 16-19, bitmap 20-85, comment and its zero 86-89. That gives 74 = 4 + 66 + 4 and a total of 6
    // + 10 + 74 = 90.
    Bytes bitmap(66, 0);
    bitmap[0] = 0x80;
    return concat({bytesOf("kvrm"),
                   {0x00, 0x01},
                   {0x63, 0x61, 0x6C, 0x63, 0, 0, 0, 0},
                   {0x00, 0x4A},
                   {0x00, 0x16, 0x00, 0x16},
                   bitmap,
                   {0x61, 0x62, 0x63, 0x00}});
}

} // namespace

TEST(WritePayload, MatchesAKnownPayloadByteForByte) {
    IconDatabase db;
    db.addEntry("calc", "abc", "calc.bmp");
    const Bytes written = writePayload(db, {topLeftPixel()});
    EXPECT_EQ(written.size(), 90u);
    EXPECT_EQ(written, oneEntryPayload());
}

// An empty database writes just the magic and a zero count, six bytes in all, and reading that
// back succeeds with no entries.
TEST(WritePayload, EmptyDatabaseIsMagicAndZeroCount) {
    const Bytes written = writePayload(IconDatabase{}, {});
    EXPECT_EQ(written, concat({bytesOf("kvrm"), {0, 0}}));
    const auto read = readPayload(written, 0);
    EXPECT_EQ(statusOf(read), ReadStatus::Ok);
    EXPECT_TRUE(read->empty());
}

// PrintTo lets gtest print the label instead of the struct's raw bytes.
struct FieldCase {
    const char* label;
    friend void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.label; }
    std::string name;
    std::string comment;
    Bytes nameField;
    std::uint16_t recordSize;
    Bytes tail; // the comment and its closing zero bytes
    std::string nameReadBack;
};

class PayloadFields : public testing::TestWithParam<FieldCase> {};

TEST_P(PayloadFields, WriteAndReadBack) {
    const FieldCase& c = GetParam();
    IconDatabase db;
    db.addEntry(c.name, c.comment, "p.bmp");
    const Bytes written = writePayload(db, {IconBitmap{}});
    // The payload is the 6-byte header, then 8 name bytes and the 2-byte size, then recordSize
    // bytes.
    ASSERT_EQ(written.size(), 6 + 10 + c.recordSize);
    EXPECT_EQ(Bytes(written.begin() + 6, written.begin() + 14), c.nameField);
    // The record size is stored big-endian.
    EXPECT_EQ(written[14] << 8 | written[15], c.recordSize);
    // The comment begins at offset 86 = 6 + 10 + 4 + 66.
    EXPECT_EQ(Bytes(written.begin() + 86, written.end()), c.tail);

    const auto read = readPayload(written, 0);
    ASSERT_EQ(statusOf(read), ReadStatus::Ok);
    ASSERT_EQ((*read).size(), 1u);
    EXPECT_EQ((*read)[0].name, c.nameReadBack);
    EXPECT_EQ((*read)[0].comment, c.comment);
    EXPECT_EQ((*read)[0].recordSize, c.recordSize);
}

// In every row the record size is 70 fixed bytes plus the comment and one or two zeros, making an
// even length: "x" gives 70 + 2 = 72, "abc" and "ab" give 74, and 32 characters give 70 + 34 =
// 104. Names are cut after eight bytes or zero-padded, and bytes above 0x7F pass through
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, PayloadFields,
    testing::Values(
        FieldCase{"evenComment",
                  "calc",
                  "ab",
                  {0x63, 0x61, 0x6C, 0x63, 0, 0, 0, 0},
                  74,
                  {0x61, 0x62, 0, 0},
                  "calc"},
        FieldCase{"emptyNameAndComment", "", "", Bytes(8, 0), 72, {0, 0}, ""},
        FieldCase{"oneCharacterComment", "a", "x", {0x61, 0, 0, 0, 0, 0, 0, 0}, 72, {0x78, 0}, "a"},
        FieldCase{
            "eightCharacterName", "abcdefgh", "", bytesOf("abcdefgh"), 72, {0, 0}, "abcdefgh"},
        FieldCase{
            "nameCutAfterEight", "abcdefghij", "", bytesOf("abcdefgh"), 72, {0, 0}, "abcdefgh"},
        FieldCase{"longComment",
                  "n",
                  std::string(32, 'c'),
                  {0x6E, 0, 0, 0, 0, 0, 0, 0},
                  104,
                  concat({Bytes(32, 'c'), {0, 0}}),
                  "n"},
        FieldCase{"highBytes",
                  "\xE9t\xE9",
                  "\x80\xFF",
                  {0xE9, 0x74, 0xE9, 0, 0, 0, 0, 0},
                  74,
                  {0x80, 0xFF, 0, 0},
                  "\xE9t\xE9"}),
    [](const testing::TestParamInfo<FieldCase>& row) { return row.param.label; });

// The stored 90 is written, although "abc" alone would give 74.
TEST(WritePayload, WritesTheStoredRecordSizeNotARecomputedOne) {
    IconDatabase db;
    db.appendEntries({{"odd", "abc", "p", 90}});
    const Bytes written = writePayload(db, {IconBitmap{}});
    EXPECT_EQ(written[14] << 8 | written[15], 90);
}

// A record whose stored size leaves room after its comment must still fill that room, or every
// record behind it is read from the wrong place.
TEST(WritePayload, PaddedRecordsKeepTheFollowingRecordsInPlace) {
    // 78 leaves four spare bytes after "xyz"; the writer must fill them so that "next" starts
    // where the size says, giving 6 + 2 × (10 + 78) = 182 bytes, the same as payloadSize reports.
    IconDatabase db;
    db.appendEntries({{"pad", "xyz", "p", 78}, {"next", "second", "q", 78}});
    const Bytes written = writePayload(db, {topLeftPixel(), IconBitmap{}});
    EXPECT_EQ(written.size(), payloadSize(db.entries()));
    EXPECT_EQ(written.size(), 6u + 2 * (10 + 78));
    const auto read = readPayload(written, 0);
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].comment, "xyz");
    EXPECT_EQ((*read)[0].recordSize, 78);
    EXPECT_EQ((*read)[1].name, "next");
    EXPECT_EQ((*read)[1].comment, "second");
}

TEST(WritePayload, AStoredSizeTooSmallForTheCommentIsRecomputed) {
    IconDatabase db;
    // "a longer comment" has 16 bytes and needs 70 + 18 = 88, so the stored 72 is replaced by
    // recordSizeFor's value, and the second record is still found.
    db.appendEntries({{"short", "a longer comment", "p", 72}, {"next", "", "q", 72}});
    const Bytes written = writePayload(db, {IconBitmap{}, IconBitmap{}});
    const auto read = readPayload(written, 0);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ((*read)[0].comment, "a longer comment");
    EXPECT_EQ((*read)[0].recordSize, recordSizeFor("a longer comment"));
    EXPECT_EQ((*read)[1].name, "next");
}

TEST(ReadPayload, FindsThePayloadAtItsOffsetAndIgnoresWhatFollows) {
    // 88 filler bytes come before the payload and more bytes follow it; reading from offset 88
    // takes the one record and leaves the trailing bytes alone.
    Bytes file(88, 0xAA);
    const Bytes example = oneEntryPayload();
    file.insert(file.end(), example.begin(), example.end());
    file.insert(file.end(), {0x00, 0x69, 0x63, 0x6F, 0x6E, 0x00, 0xF8, 0x12, 0x34});
    const auto read = readPayload(file, 88);
    ASSERT_EQ(statusOf(read), ReadStatus::Ok);
    ASSERT_EQ((*read).size(), 1u);
    EXPECT_EQ((*read)[0].name, "calc");
    EXPECT_EQ((*read)[0].comment, "abc");
    EXPECT_EQ((*read)[0].recordSize, 74);
    EXPECT_EQ((*read)[0].bitmap, topLeftPixel());
}

TEST(ReadPayload, DropsZeroBytesInsideNamesAndIgnoresTheDimensionBytes) {
    Bytes image = oneEntryPayload();
    // Zero bytes between name characters are dropped rather than ending the name, so a 0 b reads
    // as "ab". Bytes 16 and 19, among the ignored four, are changed with no effect.
    const Bytes name = {0x61, 0x00, 0x62, 0x00, 0x00, 0x00, 0x00, 0x00};
    std::copy(name.begin(), name.end(), image.begin() + 6);
    image[16] = 0x12;
    image[19] = 0x99;
    const auto read = readPayload(image, 0);
    ASSERT_EQ(statusOf(read), ReadStatus::Ok);
    EXPECT_EQ((*read)[0].name, "ab");
}

TEST(ReadPayload, WalksFromRecordToRecordByTheRecordSize) {
    IconDatabase db;
    db.addEntry("one", "abc", "p");
    db.addEntry("two", "", "q");
    IconBitmap second{};
    second.fill(0x55);
    const Bytes written = writePayload(db, {IconBitmap{}, second});
    // The first record takes 10 + 74 bytes, so the second name starts at 6 + 84 = 90.
    EXPECT_EQ(Bytes(written.begin() + 90, written.begin() + 93), bytesOf("two"));
    const auto read = readPayload(written, 0);
    ASSERT_EQ((*read).size(), 2u);
    EXPECT_EQ((*read)[1].name, "two");
    EXPECT_EQ((*read)[1].bitmap, second);
}

struct DamageCase {
    const char* label;
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.label; }
    Bytes image;
    ReadStatus expected;
};

class ReadPayloadRejects : public testing::TestWithParam<DamageCase> {};

// A damaged read must carry exactly payload::kDamaged as its error.
TEST_P(ReadPayloadRejects, WithNoRecordsAtAll) {
    const auto read = readPayload(GetParam().image, 0);
    EXPECT_EQ(statusOf(read), GetParam().expected);
    if (GetParam().expected == ReadStatus::Damaged) {
        EXPECT_EQ(read.error(), payload::kDamaged);
    }
}

namespace {
Bytes truncated(std::size_t keep) {
    Bytes b = oneEntryPayload();
    b.resize(keep);
    return b;
}
Bytes withRecordSize(std::uint16_t size) {
    Bytes b = oneEntryPayload();
    b[14] = static_cast<std::uint8_t>(size >> 8);
    b[15] = static_cast<std::uint8_t>(size);
    return b;
}
Bytes withCount(std::uint16_t count) {
    Bytes b = oneEntryPayload();
    b[4] = static_cast<std::uint8_t>(count >> 8);
    b[5] = static_cast<std::uint8_t>(count);
    return b;
}
} // namespace

// A missing or different magic ("kvrM" differs only in case) means no database; with the magic
// present, anything short or inconsistent is damage. 89 bytes lose the comment's closing zero, a
// size of 76 would end at 16 + 76 = 92 past the 90 bytes, and a count of 2 promises a missing
// second record.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadPayloadRejects,
    testing::Values(DamageCase{"empty", {}, ReadStatus::NoDatabase},
                    DamageCase{"shortMagic", bytesOf("kvr"), ReadStatus::NoDatabase},
                    DamageCase{"otherMagic", concat({bytesOf("kvrM"), {0, 0}}),
                               ReadStatus::NoDatabase},
                    DamageCase{"noCount", bytesOf("kvrm"), ReadStatus::Damaged},
                    DamageCase{"halfCount", concat({bytesOf("kvrm"), {0}}), ReadStatus::Damaged},
                    DamageCase{"endsInsideHeader", truncated(50), ReadStatus::Damaged},
                    DamageCase{"endsInsideComment", truncated(89), ReadStatus::Damaged},
                    DamageCase{"sizeBelowSeventy", withRecordSize(69), ReadStatus::Damaged},
                    DamageCase{"sizePastEnd", withRecordSize(76), ReadStatus::Damaged},
                    DamageCase{"countPastRecords", withCount(2), ReadStatus::Damaged},
                    DamageCase{"countAboveModelLimit", withCount(32768), ReadStatus::Damaged}),
    [](const testing::TestParamInfo<DamageCase>& row) { return row.param.label; });

// 70 is the fixed part alone, so a record of that size has no comment bytes and reads as an empty
// comment.
TEST(ReadPayload, AcceptsTheSmallestRecordSize) {
    const auto read = readPayload(withRecordSize(70), 0);
    ASSERT_EQ(statusOf(read), ReadStatus::Ok);
    EXPECT_EQ((*read)[0].comment, "");
    EXPECT_EQ((*read)[0].recordSize, 70);
}

TEST(ReadPayload, OffsetPastTheImageIsNoDatabase) {
    const Bytes image = oneEntryPayload();
    // At offset 88 only two bytes are left, too few for the magic, and an offset past the end is
    // treated the same way, as no database.
    EXPECT_EQ(statusOf(readPayload(image, 88)), ReadStatus::NoDatabase);
    EXPECT_EQ(statusOf(readPayload(image, 1000)), ReadStatus::NoDatabase);
}
