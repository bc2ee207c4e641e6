// Feeds arbitrary bytes, as the contents of a calculator file, through everything the reader
// does with them short of writing files: the payload reader, the naming of scratch pictures,
// the database, the character set of the fields, and the canvas.
#include "CalcCharset.h"
#include "IconCodec.h"
#include "IconDatabase.h"
#include "Payload.h"
#include "QImageIconCanvas.h"

#include <cstdlib>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PayloadReadResult read =
        readPayload(std::span(data, size), payload::kOffsetInCalculatorFile);
    if (read.status != PayloadReadResult::Status::Ok) {
        if (!read.records.empty()) {
            std::abort(); // a rejected payload yields nothing
        }
        return 0;
    }
    IconDatabase db;
    db.addEntry("first", "", "temp2.bmp");
    std::set<std::string> inUse = {"temp2.bmp"};
    std::vector<IconEntry> entries;
    for (const PayloadRecord& r : read.records) {
        const std::string name =
            scratchPictureName(db.entryCount() + static_cast<int>(entries.size()) + 1, inUse);
        if (inUse.contains(name) || !isScratchPictureName(name)) {
            std::abort();
        }
        inUse.insert(name);
        entries.push_back({r.name, r.comment, name, r.recordSize});
        // What the fields show must give back the very bytes, or a file opened and created
        // again would change.
        if (CalcCharset::toBytes(CalcCharset::toText(r.name)) != r.name ||
            CalcCharset::toBytes(CalcCharset::toText(r.comment)) != r.comment) {
            std::abort();
        }
    }
    if (!db.appendEntries(entries)) {
        return 0;
    }
    // The canvas only for the first few records: each is independent of the others.
    QImageIconCanvas canvas;
    for (std::size_t i = 0; i < read.records.size() && i < 4; ++i) {
        const IconBitmap& bitmap = read.records[i].bitmap;
        renderIcon(canvas, bitmap);
        IconBitmap expected = bitmap;
        for (std::size_t y = 0; y < 22; ++y) {
            expected[3 * y + 2] &= 0xFC;
        }
        if (sampleCanvas(canvas) != expected) {
            std::abort();
        }
    }
    return 0;
}
