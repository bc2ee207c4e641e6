#include "QImageIconCanvas.h"

#include "FileIo.h"
#include "IconBitmap.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace {

std::uint32_t littleEndian32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

} // namespace

// Only uncompressed BMPs are checked: compressed ones end where their data ends.
bool isTruncatedBmp(const std::vector<std::uint8_t>& b) {
    constexpr std::size_t kInfoHeaderEnd = 34;
    if (b.size() < 2 || b[0] != 'B' || b[1] != 'M') {
        return false;
    }
    if (b.size() < kInfoHeaderEnd) {
        return true;
    }
    const std::uint32_t pixelsAt = littleEndian32(b, 10);
    const std::uint32_t headerSize = littleEndian32(b, 14);
    if (headerSize < 40) {
        return false; // the old OS/2 header: rare, left to Qt
    }
    const auto width = static_cast<std::int32_t>(littleEndian32(b, 18));
    const auto height = static_cast<std::int32_t>(littleEndian32(b, 22));
    const std::uint32_t bitsPerPixel = static_cast<std::uint32_t>(b[28] | b[29] << 8);
    const std::uint32_t compression = littleEndian32(b, 30);
    if (compression != 0 || width <= 0 || height == 0) {
        return false;
    }
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
    const std::uint64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
    return pixelsAt + rowBytes * rows > b.size();
}

QImageIconCanvas::QImageIconCanvas() : image_(kIconSide, kIconSide, QImage::Format_RGB32) {
    clear();
}

void QImageIconCanvas::clear() {
    image_.fill(Qt::white);
}

bool QImageIconCanvas::drawPictureFile(const std::string& path) {
    clear();
    const Result<std::vector<std::uint8_t>> bytes =
        fileio::readRegularFile(path, kMaxPictureFileSize);
    if (!bytes || isTruncatedBmp(*bytes)) {
        return false;
    }
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes->data()),
                                              static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    // Format_Mono is avoided on purpose (its white fill comes out black), and so is converting the
    // picture: drawing it over white keeps transparent pixels white instead of turning them black.
    const QImage picture = reader.read();
    if (picture.isNull()) {
        return false;
    }
    QPainter painter(&image_);
    painter.drawImage(0, 0, picture);
    return true;
}

bool QImageIconCanvas::isBlack(int x, int y) const {
    return image_.pixel(x, y) == qRgb(0, 0, 0);
}

void QImageIconCanvas::setBlack(int x, int y) {
    image_.setPixel(x, y, qRgb(0, 0, 0));
}

QByteArray QImageIconCanvas::bmpBytes() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image_.save(&buffer, "BMP");
    return bytes;
}

bool QImageIconCanvas::saveBmp(const std::string& path) const {
    const QByteArray bytes = bmpBytes();
    return fileio::writeFileAtomically(
               path,
               std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                         static_cast<std::size_t>(bytes.size())),
               fileio::Existing::Replace, fileio::Durability::Scratch)
        .ok();
}
