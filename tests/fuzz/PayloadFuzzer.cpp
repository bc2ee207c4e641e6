// Feeds arbitrary bytes, as the contents of a calculator file, through everything "Open Database"
// does with them short of writing files: the reader itself, the naming of scratch pictures, the
// database, the character set of the fields, and the canvas.
#include "CalcCharset.h"
#include "IconCodec.h"
#include "IconDatabase.h"
#include "IconFileReader.h"
#include "QImageIconCanvas.h"
#include "ScratchFiles.h"

#include <cstdlib>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Result<IconFile> read =
        IconFileReader::parse(std::span(data, size), QStringLiteral("fuzzed.9xy"));
    if (!read) {
        if (read.error().empty()) {
            std::abort(); // every refusal says why
        }
        return 0;
    }
    IconDatabase db;
    db.addEntry("first", "", "temp2.bmp");
    std::set<std::string> inUse = {"temp2.bmp"};
    const std::vector<IconEntry> entries = IconFileReader::entriesFor(read->records, 2, inUse);
    std::set<std::string> names = {"temp2.bmp"};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const IconEntry& e = entries[i];
        if (!names.insert(e.iconFile).second || !ScratchFiles::isPictureName(e.iconFile)) {
            std::abort(); // a scratch picture name given twice, or one cleanup would miss
        }
        // What the fields show must give back the very bytes, or a file opened and created
        // again would change.
        if (CalcCharset::toBytes(CalcCharset::toText(e.name)) != e.name ||
            CalcCharset::toBytes(CalcCharset::toText(e.comment)) != e.comment) {
            std::abort();
        }
    }
    if (!db.appendEntries(entries)) {
        return 0;
    }
    // The canvas only for the first few records: each is independent of the others.
    QImageIconCanvas canvas;
    for (std::size_t i = 0; i < read->records.size() && i < 4; ++i) {
        const IconBitmap& bitmap = read->records[i].bitmap;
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
