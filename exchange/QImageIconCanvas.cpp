#include "QImageIconCanvas.h"

#include "IconBitmap.h"

#include <QImageReader>
#include <QPainter>

QImageIconCanvas::QImageIconCanvas() : image_(kIconSide, kIconSide, QImage::Format_RGB32) {
    clear();
}

void QImageIconCanvas::clear() {
    image_.fill(Qt::white);
}

bool QImageIconCanvas::drawPictureFile(const std::string& path) {
    clear();
    QImageReader reader(QString::fromStdString(path));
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

bool QImageIconCanvas::saveBmp(const std::string& path) const {
    return image_.save(QString::fromStdString(path), "BMP");
}
