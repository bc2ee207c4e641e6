// Feeds arbitrary bytes, as a BMP file, to the plain reader, with the image library as its oracle:
// whatever the plain reader takes, the picture reader reads too, at the size the header says, and
// the canvas reads the same icon of it (create gives one icon whichever reader it took). A BMP
// the check does not find whole is no picture for the picture reader.
#include "BmpFile.h"
#include "IconCodec.h"
#include "IconConversion.h"
#include "PictureReader.h"
#include "PlainBmp.h"
#include "QImageIconCanvas.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::optional<PlainBmp::Icon> plain = PlainBmp::read(bytes);
    const bool whole = BmpFile::isWhole(bytes);
    if (plain && !whole) {
        std::abort(); // the plain reader took a file the check finds cut off
    }
    if (!plain) {
        if (BmpFile::isBmp(bytes) && !whole &&
            PictureReader::fromBytes({data, data + size}, false)) {
            std::abort(); // a BMP cut off reached the image library
        }
        return 0;
    }
    const Result<Picture> picture = PictureReader::fromBytes({data, data + size}, false);
    if (!picture) {
        std::abort(); // taken by one reader, refused by the other
    }
    const std::optional<BmpFile> header = BmpFile::header(bytes);
    if (picture->size() !=
        QSize(static_cast<int>(header->width), static_cast<int>(header->height))) {
        std::abort();
    }
    const Result<QImage> corner = picture->region(QRect(0, 0, kIconSide, kIconSide));
    if (!corner) {
        std::abort();
    }
    QImageIconCanvas canvas;
    canvas.drawPicture(*corner);
    const bool isIcon = picture->size().width() <= kIconSide &&
                        picture->size().height() <= kIconSide &&
                        iconconversion::isBlackAndWhiteIcon(*corner);
    if (sampleCanvas(canvas) != plain->bitmap || isIcon != plain->isBlackAndWhite) {
        std::abort(); // the same file, two icons
    }
    return 0;
}
