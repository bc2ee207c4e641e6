#include "QImageIconCanvas.h"

#include "ByteOrder.h"
#include "IconBitmap.h"
#include "LocalFileSystem.h"
#include "QtStrings.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace {

using byteorder::littleEndian16;
using byteorder::littleEndian32;

// Where a BMP keeps what the check needs: the file header, then the BITMAPINFOHEADER.
namespace bmp {
constexpr std::size_t kPixelsOffset = 10;
constexpr std::size_t kInfoHeaderSize = 14;
constexpr std::size_t kWidth = 18;
constexpr std::size_t kHeight = 22;
constexpr std::size_t kBitsPerPixel = 28;
constexpr std::size_t kCompression = 30;
constexpr std::size_t kCompressionEnd = kCompression + 4;
constexpr std::uint32_t kInfoHeaderLength = 40; // shorter: the old OS/2 header
} // namespace bmp

} // namespace

// Only uncompressed BMPs are checked: compressed ones end where their data ends.
bool isTruncatedBmp(const std::vector<std::uint8_t>& b) {
    if (b.size() < 2 || b[0] != 'B' || b[1] != 'M') {
        return false;
    }
    if (b.size() < bmp::kCompressionEnd) {
        return true;
    }
    const std::uint32_t pixelsAt = littleEndian32(b, bmp::kPixelsOffset);
    if (littleEndian32(b, bmp::kInfoHeaderSize) < bmp::kInfoHeaderLength) {
        return false; // the old OS/2 header: rare, left to Qt
    }
    const auto width = static_cast<std::int32_t>(littleEndian32(b, bmp::kWidth));
    const auto height = static_cast<std::int32_t>(littleEndian32(b, bmp::kHeight));
    const std::uint32_t bitsPerPixel = littleEndian16(b, bmp::kBitsPerPixel);
    const std::uint32_t compression = littleEndian32(b, bmp::kCompression);
    if (compression != 0 || width <= 0 || height == 0) {
        return false;
    }
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
    const std::uint64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
    return pixelsAt + rowBytes * rows > b.size();
}

QImageIconCanvas::QImageIconCanvas(FileSystem* files)
    : files_(files != nullptr ? files : &LocalFileSystem::instance()),
      image_(kIconSide, kIconSide, QImage::Format_RGB32) {
    clear();
}

void QImageIconCanvas::setFileSystem(FileSystem* files) {
    files_ = files != nullptr ? files : &LocalFileSystem::instance();
}

void QImageIconCanvas::clear() {
    image_.fill(Qt::white);
}

Status QImageIconCanvas::drawPictureFile(const std::string& path) {
    clear();
    const Result<std::vector<std::uint8_t>> bytes =
        files_->readFile(toQString(path), kMaxPictureFileSize);
    if (!bytes) {
        return bytes.failure();
    }
    const Failure notAPicture =
        failure("is not a picture that can be read", FailureKind::NotAPicture);
    if (isTruncatedBmp(*bytes)) {
        return notAPicture;
    }
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes->data()),
                                              static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    // Format_Mono is avoided on purpose (its white fill comes out black), and so is converting the
    // picture: drawing it over white keeps transparent pixels white instead of turning them black.
    const QImage picture = reader.read();
    if (picture.isNull()) {
        return notAPicture;
    }
    QPainter painter(&image_);
    painter.drawImage(0, 0, picture);
    return {};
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

Status QImageIconCanvas::saveBmp(const std::string& path) const {
    const QByteArray bytes = bmpBytes();
    return files_->writeScratchFile(
        toQString(path), std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   static_cast<std::size_t>(bytes.size())));
}
