#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <functional>
#include <string>
#include <vector>

#include <zlib.h>

// Pictures drawn pixel by pixel, icons read back as text and compressed SVGs, for the tests of
// the picture reader, the icon conversion and the companion.
namespace iconpictures {

// A picture drawn pixel by pixel: colour(x, y) for every pixel.
inline QImage drawn(QSize size, const std::function<QRgb(int, int)>& colour) {
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            image.setPixel(x, y, colour(x, y));
        }
    }
    return image;
}

inline QRgb grey(int level) {
    return qRgb(level, level, level);
}

// The icon as rows of '#' (black) and '.' (white), for readable failures.
inline std::string rowsOf(const QImage& icon) {
    std::string text;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            text += icon.pixel(x, y) == qRgb(0, 0, 0) ? '#' : '.';
        }
        text += '\n';
    }
    return text;
}

// The icon whose black pixels are those for which black(x, y) holds.
inline QImage iconWhere(const std::function<bool(int, int)>& black) {
    return drawn({22, 22}, [&](int x, int y) { return black(x, y) ? grey(0) : grey(255); })
        .convertToFormat(QImage::Format_RGB32);
}

inline int blackCount(const QImage& icon, QRect area = QRect(0, 0, 22, 22)) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += icon.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
        }
    }
    return count;
}

// Whether the black pixels of the icon make one piece, pixels touching by a side or a corner.
inline bool isConnected(const QImage& icon) {
    std::vector<QPoint> black;
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 22; ++x) {
            if (icon.pixel(x, y) == qRgb(0, 0, 0)) {
                black.emplace_back(x, y);
            }
        }
    }
    if (black.empty()) {
        return false;
    }
    std::vector<bool> seen(22 * 22, false);
    std::vector<QPoint> next{black.front()};
    seen[static_cast<std::size_t>(black.front().y() * 22 + black.front().x())] = true;
    std::size_t reached = 0;
    while (!next.empty()) {
        const QPoint p = next.back();
        next.pop_back();
        ++reached;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint q(p.x() + dx, p.y() + dy);
                const auto at = static_cast<std::size_t>(q.y() * 22 + q.x());
                if (q.x() >= 0 && q.x() < 22 && q.y() >= 0 && q.y() < 22 && !seen[at] &&
                    icon.pixel(q) == qRgb(0, 0, 0)) {
                    seen[at] = true;
                    next.push_back(q);
                }
            }
        }
    }
    return reached == black.size();
}

// A white picture with shapes drawn in lines one pixel wide, without antialiasing.
inline QImage outline(QSize size, const std::function<void(QPainter&)>& draw) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    draw(painter);
    return picture;
}

// gzip of text, compressed whole.
inline QByteArray gzipped(const QByteArray& text) {
    z_stream z{};
    deflateInit2(&z, 1, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(text.size()))), 0);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    return out;
}

// A gzip bomb made without compressing what it inflates to: one megabyte of spaces deflated
// and flushed whole, so that its bytes stand on their own, then repeated. Inflating it stops
// at the cap long before its end, so its end (a final block, a checksum) is left out.
inline QByteArray gzipBomb(int megabytes) {
    const QByteArray spaces(1024 * 1024, ' ');
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray block(static_cast<qsizetype>(deflateBound(&z, spaces.size())) + 64, 0);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(spaces.constData()));
    z.avail_in = static_cast<uInt>(spaces.size());
    z.next_out = reinterpret_cast<Bytef*>(block.data());
    z.avail_out = static_cast<uInt>(block.size());
    deflate(&z, Z_FULL_FLUSH);
    block.resize(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    return QByteArray::fromHex("1f8b0800000000000003") + block.repeated(megabytes);
}

} // namespace iconpictures
