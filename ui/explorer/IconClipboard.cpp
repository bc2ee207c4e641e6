/*
 * Puts icons on the clipboard in two forms and reads them back. mimeData writes the records as a
 * calculator payload under the program's own type, plus a PNG sheet. icons reads only that payload
 * type, with readPayload, and picture draws the sheet from each record's bitmap.
 */
#include "IconClipboard.h"

#include "IconDatabase.h"

#include <QBuffer>
#include <QMimeData>

#include <algorithm>

namespace {

constexpr int kPerRow = 64;
constexpr int kGap = 1;

} // namespace

QMimeData* IconClipboard::mimeData(const std::vector<PayloadRecord>& icons) {
    // The payload's own records: a reader that checks every size and count already exists.
    IconDatabase db;
    std::vector<IconEntry> entries;
    std::vector<IconBitmap> bitmaps;
    entries.reserve(icons.size());
    bitmaps.reserve(icons.size());
    for (const PayloadRecord& r : icons) {
        // The third field is left empty; the pixels go in bitmaps, in the same order as the
        // entries.
        entries.push_back({r.name, r.comment, {}, r.recordSize});
        bitmaps.push_back(r.bitmap);
    }
    (void)db.appendEntries(entries);
    const std::vector<std::uint8_t> bytes = writePayload(db, bitmaps);
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kMimeType),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()),
                             static_cast<qsizetype>(bytes.size())));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture(icons).save(&buffer, "PNG");
    mime->setData(QStringLiteral("image/png"), png);
    return mime;
}

std::optional<std::vector<PayloadRecord>> IconClipboard::icons(const QMimeData* data) {
    if (data == nullptr || !data->hasFormat(QString::fromLatin1(kMimeType))) {
        return std::nullopt;
    }
    const QByteArray bytes = data->data(QString::fromLatin1(kMimeType));
    Result<std::vector<PayloadRecord>> records =
        readPayload(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                              static_cast<std::size_t>(bytes.size())),
                    0);
    if (!records) {
        return std::nullopt;
    }
    return std::move(*records);
}

QImage IconClipboard::picture(const std::vector<PayloadRecord>& icons) {
    const int count = std::min(static_cast<int>(icons.size()), kMostInPicture);
    const int columns = std::clamp(count, 1, kPerRow);
    // Rows come from ceiling division: 100 icons give 64 columns and 2 rows, and no icons give a
    // one-cell sheet that stays white.
    const int rows = std::max(1, (count + columns - 1) / columns);
    const int cell = kIconSide + kGap;
    // The width leaves out the gap after the last column: 3 icons are 3 cells wide less one gap.
    QImage sheet(columns * cell - kGap, rows * cell - kGap, QImage::Format_Grayscale8);
    sheet.fill(255);
    for (int i = 0; i < count; ++i) {
        const IconBitmap& b = icons[static_cast<std::size_t>(i)].bitmap;
        const int left = (i % columns) * cell;
        const int top = (i / columns) * cell;
        for (int y = 0; y < kIconSide; ++y) {
            uchar* line = sheet.scanLine(top + y);
            for (int x = 0; x < kIconSide; ++x) {
                // Bitmaps hold 1 bit per pixel with the most significant bit leftmost; a set bit
                // paints black and clear bits stay white.
                if ((b[kIconBytesPerRow * static_cast<std::size_t>(y) +
                       static_cast<std::size_t>(x / 8)] &
                     (0x80 >> (x % 8))) != 0) {
                    line[left + x] = 0;
                }
            }
        }
    }
    return sheet;
}
