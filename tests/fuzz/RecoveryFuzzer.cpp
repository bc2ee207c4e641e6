// Feeds arbitrary bytes, as a recovery copy left in the scratch folder, through the copy's
// reader: a copy is refused with a reason, or everything it gives could stand in a database file
// and, written back, reads as the same database.
#include "CalcCharset.h"
#include "DatabaseCreator.h"
#include "RecoveryCopyFormat.h"

#include "CalcFileLayout.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const Result<RecoveryCopyFormat::Recovered> read = RecoveryCopyFormat::decode(bytes);
    if (!read) {
        if (read.error().empty()) {
            std::abort(); // every refusal says why
        }
        return 0;
    }
    if (!read->name.empty() && !DatabaseCreator::canNameFile(read->name, read->model)) {
        std::abort(); // a name no file can have
    }
    RecoveryCopyFormat::Snapshot snapshot{read->name, read->model, {}};
    std::vector<IconBitmap> bitmaps;
    for (const PayloadRecord& r : read->records) {
        if (r.name.size() > payload::kNameSize || r.name.find('\0') != std::string::npos ||
            r.comment.find('\0') != std::string::npos ||
            payload::kHeaderSize + payload::kRecordSizeFieldEnd + r.recordSize >
                calcfile::kMaxPayloadSize) {
            std::abort(); // an entry no calculator file holds
        }
        // What the fields show must give back the very bytes, as for a database file's entries.
        if (CalcCharset::toBytes(CalcCharset::toText(r.name)) != r.name ||
            CalcCharset::toBytes(CalcCharset::toText(r.comment)) != r.comment) {
            std::abort();
        }
        snapshot.entries.push_back({r.name, r.comment, "", r.recordSize});
        bitmaps.push_back(r.bitmap);
    }
    // Written back and read again, the copy gives the same database (its bytes may differ:
    // zero bytes inside a name are dropped, the icon's size fields are written as 22).
    const Result<RecoveryCopyFormat::Recovered> again =
        RecoveryCopyFormat::decode(RecoveryCopyFormat::encode(snapshot, bitmaps));
    if (!again || again->name != read->name || again->model != read->model ||
        again->records.size() != read->records.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < read->records.size(); ++i) {
        const PayloadRecord& a = read->records[i];
        const PayloadRecord& b = again->records[i];
        if (a.name != b.name || a.comment != b.comment || a.recordSize != b.recordSize ||
            a.bitmap != b.bitmap) {
            std::abort();
        }
    }
    return 0;
}
