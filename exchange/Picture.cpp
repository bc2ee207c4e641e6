/*
 * Decodes a checked Picture only as far as each call asks. Raster pictures go through a
 * QImageReader over the shared file bytes, held to the format found when the picture was read.
 * SVGs are drawn through the shared QSvgRenderer. Each decode first checks fitsDecodeLimit, so a
 * picture past Qt's allocation limit fails with TooManyPixels before its pixels are allocated.
 */
#include "Picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace {

Failure notAPicture() {
    return failure("is not a picture that can be read", FailureKind::NotAPicture);
}

Failure tooManyPixels(QSize size) {
    return failure("is too large to decode (" + std::to_string(size.width()) + " x " +
                       std::to_string(size.height()) + ")",
                   FailureKind::TooManyPixels);
}

} // namespace

// fromRawData wraps the shared vector without copying, so the array is valid only while file_
// lives. An SVG has no file_ and gets an empty array.
QByteArray Picture::bytes() const {
    return file_ ? QByteArray::fromRawData(reinterpret_cast<const char*>(file_->data()),
                                           static_cast<qsizetype>(file_->size()))
                 : QByteArray();
}

// allocationLimit is in megabytes, and zero or less means no limit. Example: a 256 MB limit allows
// 256*1024*1024/4 = 67,108,864 pixels, such as 8192 x 8192.
bool Picture::fitsDecodeLimit(QSize size) {
    const qint64 limitMb = QImageReader::allocationLimit();
    return limitMb <= 0 || qint64{size.width()} * size.height() * 4 <= limitMb * 1024 * 1024;
}

bool Picture::decodesReduced() const {
    return format_ == "jpeg";
}

Result<QImage> Picture::decode(QSize scaledSize) const {
    // An SVG is drawn whole at its nominal size, so scaledSize is ignored for it.
    if (svg_ != nullptr) {
        return region(QRect(QPoint(0, 0), size_));
    }
    const QSize decoded = scaledSize.isValid() ? scaledSize : size_;
    if (!fitsDecodeLimit(decoded)) {
        // The error names the picture's own size, not the reduced size asked for.
        return tooManyPixels(size_);
    }
    QByteArray data = bytes();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format_);
    // Detection is off, so only the decoder of the format found at read time is used.
    reader.setAutoDetectImageFormat(false);
    if (decoded != size_) {
        reader.setScaledSize(decoded);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return notAPicture();
    }
    return image;
}

Result<QImage> Picture::region(QRect rect) const {
    rect = rect.intersected(QRect(QPoint(0, 0), size_));
    if (rect.isEmpty()) {
        return notAPicture();
    }
    // A clipping decoder (JPEG) or an SVG drawn into an image of the rect's size allocates only
    // the rect. Other formats decode the whole picture first, so a 22 x 22 corner of a 10000 x
    // 10000 PNG is checked as 10000 x 10000.
    if (!fitsDecodeLimit(decodesReduced() || svg_ != nullptr ? rect.size() : size_)) {
        return tooManyPixels(size_);
    }
    if (svg_ != nullptr) {
        QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The SVG is rendered at its nominal size, shifted so the rect's top-left lands at 0,0.
        // The transparent fill stays wherever the SVG draws nothing.
        painter.translate(-rect.topLeft());
        svg_->render(&painter, QRectF(QPointF(0, 0), QSizeF(size_)));
        return image;
    }
    QByteArray data = bytes();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format_);
    reader.setAutoDetectImageFormat(false);
    if (rect != QRect(QPoint(0, 0), size_)) {
        reader.setClipRect(rect);
    }
    QImage image = reader.read();
    // A failed read gives a null image, whose size differs from rect's, so this also catches
    // decode errors.
    if (image.size() != rect.size()) {
        return notAPicture();
    }
    return image;
}

void Picture::render(QPainter& painter, const QRectF& bounds) const {
    // A raster picture draws nothing here.
    if (svg_ != nullptr) {
        svg_->render(&painter, bounds);
    }
}
