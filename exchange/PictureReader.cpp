#include "PictureReader.h"

#include "BmpFile.h"
#include "FileSystem.h"
#include "LocalFileSystem.h"
#include "QtStrings.h"
#include "SelfContainedSvg.h"

#include <QBuffer>
#include <QImageReader>
#include <QSvgRenderer>

#include <atomic>

namespace {

// The JPEG markers the walk tells apart.
namespace jpeg {
constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kFirstRestart = 0xD0;
constexpr std::uint8_t kLastRestart = 0xD7;
constexpr std::uint8_t kTemporary = 0x01;
} // namespace jpeg

// Embedded pictures of one SVG together may hold at most this many pixels: Qt's renderer decodes
// them all while it reads the document.
constexpr qint64 kMaxEmbeddedPixels = 64 * 1024 * 1024;

// See setBeforeSvg.
std::atomic<void (*)()> beforeSvg{nullptr};

std::span<const std::uint8_t> spanOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

Failure notAPicture() {
    return failure("is not a picture that can be read", FailureKind::NotAPicture);
}

bool isSvgFormat(const QByteArray& format) {
    return format == "svg" || format == "svgz";
}

// The raster format Qt finds in bytes, empty when none.
QByteArray formatOf(const QByteArray& bytes) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).format();
}

// A raster picture's size from its header, or from decoding it when the header does not say.
QSize rasterSize(const QByteArray& bytes, const QByteArray& format) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    if (const QSize size = reader.size(); size.isValid()) {
        return size;
    }
    return reader.read().size();
}

// Every BMP, a file or a picture in an SVG, passes here before the image library reads it.
bool isCutShort(const QByteArray& bytes) {
    const std::span<const std::uint8_t> b = spanOf(bytes);
    return (BmpFile::isBmp(b) && !BmpFile::isWhole(b)) || isTruncatedJpeg(b);
}

// An embedded picture of an SVG is drawn only when it is a raster picture any file could be.
class EmbeddedPictures {
public:
    bool accept(const QByteArray& bytes) {
        const QByteArray format = formatOf(bytes);
        if (format.isEmpty() || isSvgFormat(format) || selfcontainedsvg::isCompressed(bytes) ||
            isCutShort(bytes)) {
            return false;
        }
        const QSize size = rasterSize(bytes, format);
        const qint64 pixels = qint64{size.width()} * size.height();
        if (size.isEmpty() || !Picture::fitsDecodeLimit(size) ||
            pixels > kMaxEmbeddedPixels - pixels_) {
            return false;
        }
        pixels_ += pixels;
        return true;
    }

private:
    qint64 pixels_ = 0;
};

} // namespace

// Segments carry their length; a scan's data runs until a marker other than a restart (a 0xFF
// inside it is followed by 0x00). Bytes between segments are skipped, as libjpeg does.
bool isTruncatedJpeg(std::span<const std::uint8_t> b) {
    if (b.size() < 2 || b[0] != jpeg::kMarker || b[1] != jpeg::kStartOfImage) {
        return false;
    }
    std::size_t at = 2;
    for (;;) {
        while (at < b.size() && b[at] != jpeg::kMarker) {
            ++at;
        }
        while (at < b.size() && b[at] == jpeg::kMarker) { // fill bytes before a marker
            ++at;
        }
        if (at >= b.size()) {
            return true;
        }
        const std::uint8_t marker = b[at++];
        if (marker == jpeg::kEndOfImage) {
            return false;
        }
        if (marker == jpeg::kTemporary ||
            (marker >= jpeg::kFirstRestart && marker <= jpeg::kLastRestart)) {
            continue; // no length
        }
        if (at + 2 > b.size()) {
            return true;
        }
        const std::size_t length = std::size_t{b[at]} << 8 | b[at + 1];
        if (length < 2 || at + length > b.size()) {
            return true;
        }
        at += length;
        if (marker != jpeg::kStartOfScan) {
            continue;
        }
        // The scan's data, up to the next marker that is neither a stuffed byte nor a restart.
        for (;; ++at) {
            if (at + 1 >= b.size()) {
                return true;
            }
            const std::uint8_t next = b[at + 1];
            if (b[at] == jpeg::kMarker && next != 0x00 && next != jpeg::kMarker &&
                (next < jpeg::kFirstRestart || next > jpeg::kLastRestart)) {
                break;
            }
        }
    }
}

void PictureReader::setBeforeSvg(void (*prepare)()) {
    beforeSvg.store(prepare);
}

PictureReader::PictureReader(const FileSystem* files)
    : files_(files != nullptr ? files : &LocalFileSystem::instance()) {}

bool PictureReader::isSvgName(const std::string& path) {
    return path.ends_with(".svg") || path.ends_with(".svgz") || path.ends_with(".SVG") ||
           path.ends_with(".SVGZ");
}

Result<Picture> PictureReader::read(const std::string& path) const {
    Result<std::vector<std::uint8_t>> bytes = files_->readFile(toQString(path), kMaxFileSize);
    if (!bytes) {
        return bytes.failure();
    }
    return fromBytes(std::move(*bytes), isSvgName(path));
}

Result<Picture> PictureReader::fromBytes(std::vector<std::uint8_t> file, bool svgByName) {
    Picture picture;
    // Read in place: a copy of a large file costs more than its checks.
    picture.file_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(file));
    const QByteArray bytes = picture.bytes();
    const QByteArray format = formatOf(bytes);
    if (isSvgFormat(format) || selfcontainedsvg::isCompressed(bytes) ||
        (format.isEmpty() && svgByName)) {
        EmbeddedPictures embedded;
        const Result<QByteArray> text = selfcontainedsvg::rewrite(
            bytes, [&embedded](const QByteArray& b) { return embedded.accept(b); });
        if (!text) {
            return text.failure();
        }
        if (void (*const prepare)() = beforeSvg.load(); prepare != nullptr) {
            prepare();
        }
        // The renderer parses the text now; it keeps no reference to it.
        auto renderer = std::make_shared<QSvgRenderer>(*text);
        QSize nominal = renderer->defaultSize();
        const QSizeF box = renderer->viewBoxF().size();
        if (nominal.isEmpty()) {
            nominal = box.toSize();
        }
        if (!renderer->isValid() || nominal.isEmpty()) {
            return notAPicture();
        }
        picture.format_ = "svg";
        picture.size_ = nominal;
        picture.shape_ = box.isEmpty() ? QSizeF(nominal) : box;
        picture.svg_ = std::move(renderer);
        picture.file_.reset(); // drawn from the renderer from now on
        return picture;
    }
    if (format.isEmpty() || isCutShort(bytes)) {
        return notAPicture();
    }
    const QSize size = rasterSize(bytes, format);
    if (size.isEmpty()) {
        return notAPicture();
    }
    picture.format_ = format;
    picture.size_ = size;
    picture.shape_ = QSizeF(size);
    return picture;
}
