/*
 * Holds the icon as a kIconSide-square RGB32 QImage that starts and clears white; only exactly
 * black pixels count as ink. Pictures come through PictureReader with the FileSystem given, with
 * only their top-left corner decoded, and are painted over white. The canvas leaves as BMP bytes,
 * saved as a scratch file through the same FileSystem.
 */
#include "QImageIconCanvas.h"

#include "IconBitmap.h"
#include "LocalFileSystem.h"
#include "PictureReader.h"
#include "QtStrings.h"

#include <QBuffer>
#include <QPainter>

QImageIconCanvas::QImageIconCanvas(FileSystem* files)
    : files_(files != nullptr ? files : &LocalFileSystem::instance()),
      image_(kIconSide, kIconSide, QImage::Format_RGB32) {
    // A QImage's pixels start uninitialized, so the canvas is made white before any use.
    clear();
}

void QImageIconCanvas::setFileSystem(FileSystem* files) {
    files_ = files != nullptr ? files : &LocalFileSystem::instance();
}

void QImageIconCanvas::clear() {
    image_.fill(Qt::white);
}

Status QImageIconCanvas::drawPictureFile(const std::string& path) {
    // Cleared first, so a failed read leaves a blank canvas, not the previous picture.
    clear();
    const Result<Picture> picture = PictureReader(files_).read(path);
    if (!picture) {
        return picture.failure();
    }
    // Asking for the corner alone lets a JPEG or SVG decode only that much. A smaller picture
    // gives just its own area, and the rest stays white.
    const Result<QImage> corner = picture->region(QRect(0, 0, kIconSide, kIconSide));
    if (!corner) {
        return corner.failure();
    }
    drawPicture(*corner);
    return {};
}

void QImageIconCanvas::drawPicture(const QImage& picture) {
    clear();
    // Drawn over white, not converted: transparent pixels stay white instead of turning black
    // (and Format_Mono's white fill would come out black).
    QPainter painter(&image_);
    painter.drawImage(0, 0, picture);
}

bool QImageIconCanvas::isBlack(int x, int y) const {
    // Only pure black counts: grey from antialiasing or a dark colour is not ink.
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
    // The bytes are written as a scratch file through the FileSystem the canvas was given.
    return files_->writeScratchFile(
        toQString(path), std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   static_cast<std::size_t>(bytes.size())));
}
