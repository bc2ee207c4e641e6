#include "IconConversion.h"

#include "FileIo.h"
#include "IconBitmap.h"
#include "QImageIconCanvas.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace iconconversion {

namespace {

constexpr int kSide = kIconSide;
// Large pictures are area-averaged down to about this many pixels on their short side once, at
// load; each framing then scales from there at little cost.
constexpr int kWorkingSide = 8 * kSide;

Failure unreadable() {
    return failure("is not a picture that can be read");
}

Failure tooLarge(QSize size) {
    return failure("is too large to decode (" + std::to_string(size.width()) + " x " +
                   std::to_string(size.height()) + ")");
}

// libjpeg pads a JPEG cut short with grey and Qt returns that as a picture. A whole one ends its
// last scan with an end-of-image marker (a 0xFF inside scan data is always followed by 0x00).
bool isTruncatedJpeg(const std::vector<std::uint8_t>& b) {
    if (b.size() < 2 || b[0] != 0xFF || b[1] != 0xD8) {
        return false;
    }
    std::size_t lastScan = 0;
    std::size_t lastEnd = 0;
    for (std::size_t i = 2; i + 1 < b.size(); ++i) {
        if (b[i] == 0xFF && b[i + 1] == 0xDA) {
            lastScan = i;
        } else if (b[i] == 0xFF && b[i + 1] == 0xD9) {
            lastEnd = i;
        }
    }
    return lastEnd == 0 || lastEnd < lastScan;
}

// Whether decoding a picture of this size, at four bytes a pixel, would pass Qt's limit.
bool fitsAllocationLimit(QSize size) {
    const qint64 limitMb = QImageReader::allocationLimit();
    return limitMb <= 0 || qint64{size.width()} * size.height() * 4 <= limitMb * 1024 * 1024;
}

QSize fitSize(QSizeF picture) {
    const double scale = std::min(kSide / picture.width(), kSide / picture.height());
    return {std::clamp(static_cast<int>(std::lround(picture.width() * scale)), 1, kSide),
            std::clamp(static_cast<int>(std::lround(picture.height() * scale)), 1, kSide)};
}

QSize fillSize(QSizeF picture) {
    const double scale = std::max(kSide / picture.width(), kSide / picture.height());
    return {std::max(kSide, static_cast<int>(std::lround(picture.width() * scale))),
            std::max(kSide, static_cast<int>(std::lround(picture.height() * scale)))};
}

QImage scaledTo(const QImage& image, QSize size) {
    return image.size() == size
               ? image
               : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Copies the premultiplied picture into the levels, its top-left at `at` in icon pixels.
void copyInto(GreyLevels& levels, const QImage& picture, QPoint at) {
    for (int y = std::max(0, at.y()); y < std::min(kSide, at.y() + picture.height()); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y - at.y()));
        for (int x = std::max(0, at.x()); x < std::min(kSide, at.x() + picture.width()); ++x) {
            const QRgb pixel = row[x - at.x()];
            const auto i = static_cast<std::size_t>(y * kSide + x);
            levels.grey[i] = static_cast<std::uint8_t>(qGray(pixel));
            levels.coverage[i] = static_cast<std::uint8_t>(qAlpha(pixel));
        }
    }
}

QImage premultiplied(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Transparent pixels and the letterbox are background: always white, never dithered into.
bool isContent(const GreyLevels& levels, int x, int y) {
    return levels.frame.contains(x, y) &&
           levels.coverage[static_cast<std::size_t>(y * kSide + x)] > 0;
}

constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

struct Spread {
    int dx;
    int dy;
    float share;
};
constexpr Spread kFloydSteinberg[] = {
    {1, 0, 7.0F / 16}, {-1, 1, 3.0F / 16}, {0, 1, 5.0F / 16}, {1, 1, 1.0F / 16}};
// Atkinson passes on only three quarters of the error, which keeps contrast in small pictures.
constexpr Spread kAtkinson[] = {{1, 0, 1.0F / 8}, {2, 0, 1.0F / 8}, {-1, 1, 1.0F / 8},
                                {0, 1, 1.0F / 8}, {1, 1, 1.0F / 8}, {0, 2, 1.0F / 8}};

// A picture file's bytes for Qt to decode: a regular file of a sane size whose pixels are not cut
// short (Qt would draw the missing part from uninitialised memory).
Result<std::vector<std::uint8_t>> readPictureBytes(const std::string& path) {
    Result<std::vector<std::uint8_t>> bytes =
        fileio::readRegularFile(path, QImageIconCanvas::kMaxPictureFileSize);
    if (bytes && (isTruncatedBmp(*bytes) || isTruncatedJpeg(*bytes))) {
        return unreadable();
    }
    return bytes;
}

} // namespace

Result<PictureSource> PictureSource::load(const std::string& path) {
    const Result<std::vector<std::uint8_t>> bytes = readPictureBytes(path);
    if (!bytes) {
        return bytes.failure();
    }
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes->data()),
                                                    static_cast<qsizetype>(bytes->size()));
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    const bool svgName = path.ends_with(".svg") || path.ends_with(".svgz");
    PictureSource source;
    if (format == "svg" || format == "svgz" || (format.isEmpty() && svgName)) {
        // The renderer parses the bytes now; it keeps no reference to them.
        auto renderer = std::make_shared<QSvgRenderer>(data);
        const QSizeF box = renderer->viewBoxF().size();
        QSize nominal = renderer->defaultSize();
        if (nominal.isEmpty()) {
            nominal = box.toSize();
        }
        if (!renderer->isValid() || nominal.isEmpty()) {
            return unreadable();
        }
        source.size_ = nominal;
        source.svg_ = std::move(renderer);
        return source;
    }

    const QSize full = reader.size();
    QSize decoded = full;
    // JPEG decodes at 1/2, 1/4 or 1/8 of its size for little more than the cost of reading it,
    // averaging blocks as it goes; the short side stays well above the working size. Other
    // readers that take a scaled size decode the whole picture first, so the limit is theirs.
    if (full.isValid() && format == "jpeg") {
        int factor = 1;
        while (factor < 8 && std::min(full.width(), full.height()) / (2 * factor) >= kWorkingSide) {
            factor *= 2;
        }
        if (factor > 1) {
            decoded = QSize(full.width() / factor, full.height() / factor);
            reader.setScaledSize(decoded);
        }
    }
    if (full.isValid() && !fitsAllocationLimit(decoded)) {
        return tooLarge(full);
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        return unreadable();
    }
    const QSize size = full.isValid() ? full : image.size();
    QImage topLeft;
    if (image.size() != size) {
        const QSize corner(std::min(kSide, size.width()), std::min(kSide, size.height()));
        buffer.seek(0);
        QImageReader cornerReader(&buffer, format);
        cornerReader.setClipRect(QRect(QPoint(0, 0), corner));
        topLeft = cornerReader.read();
        if (topLeft.size() != corner) {
            return unreadable();
        }
    }
    source.keep(image, size, topLeft);
    return source;
}

PictureSource PictureSource::fromImage(const QImage& image) {
    PictureSource source;
    source.keep(image, image.size(), {});
    return source;
}

void PictureSource::keep(const QImage& image, QSize full, const QImage& topLeft) {
    size_ = full;
    const QSize corner(std::min(kSide, size_.width()), std::min(kSide, size_.height()));
    topLeft_ = premultiplied(topLeft.isNull() ? image.copy(QRect(QPoint(0, 0), corner)) : topLeft);
    reduced_ = premultiplied(image);
    const int shortSide = std::min(image.width(), image.height());
    if (shortSide > 4 * kWorkingSide) {
        const double scale = static_cast<double>(2 * kWorkingSide) / shortSide;
        reduced_ = scaledTo(reduced_, QSize(static_cast<int>(std::lround(image.width() * scale)),
                                            static_cast<int>(std::lround(image.height() * scale))));
    }
}

const GreyLevels& PictureSource::levels(Framing framing) {
    std::optional<GreyLevels>& cached = cache_[static_cast<std::size_t>(framing)];
    if (!cached) {
        cached = compute(framing);
    }
    return *cached;
}

QImage PictureSource::thumbnail(QSize box) const {
    QSize fitted = size_.scaled(box, Qt::KeepAspectRatio);
    if (!svg_ && size_.width() <= box.width() && size_.height() <= box.height()) {
        // Grown by a whole factor, so that every pixel stays one square.
        const int factor =
            std::max(1, std::min(box.width() / size_.width(), box.height() / size_.height()));
        return reduced_.scaled(size_ * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    fitted = fitted.expandedTo(QSize(1, 1));
    if (svg_) {
        QImage picture(fitted, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        svg_->render(&painter, QRectF(QPointF(0, 0), QSizeF(fitted)));
        return picture;
    }
    return reduced_.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

GreyLevels PictureSource::compute(Framing framing) const {
    GreyLevels levels;
    const QSizeF shape =
        svg_ && !svg_->viewBoxF().isEmpty() ? svg_->viewBoxF().size() : QSizeF(size_);
    QRect placed; // where the whole picture lands, in icon pixels
    switch (framing) {
    case Framing::Fit: {
        const QSize s = fitSize(shape);
        placed = QRect(QPoint((kSide - s.width()) / 2, (kSide - s.height()) / 2), s);
        levels.frame = placed;
        break;
    }
    case Framing::Fill: {
        const QSize s = fillSize(shape);
        placed = QRect(QPoint(-(s.width() - kSide) / 2, -(s.height() - kSide) / 2), s);
        levels.frame = QRect(0, 0, kSide, kSide);
        break;
    }
    case Framing::AsIs:
        placed = QRect(QPoint(0, 0), size_);
        levels.frame = placed.intersected(QRect(0, 0, kSide, kSide));
        break;
    }
    if (svg_) {
        // Drawn at the size it takes in the icon, so thin lines stay as sharp as they can.
        QImage canvas(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        svg_->render(&painter, QRectF(placed));
        painter.end();
        copyInto(levels, canvas, QPoint(0, 0));
    } else if (framing == Framing::AsIs) {
        copyInto(levels, topLeft_, QPoint(0, 0));
    } else {
        copyInto(levels, scaledTo(reduced_, placed.size()), placed.topLeft());
    }
    return levels;
}

int otsuThreshold(const GreyLevels& levels, bool invert) {
    std::array<int, 256> histogram{};
    int count = 0;
    double total = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (isContent(levels, x, y)) {
                const int level = levels.level(y * kSide + x, invert);
                ++histogram[static_cast<std::size_t>(level)];
                ++count;
                total += level;
            }
        }
    }
    double best = 0;
    int first = 0;
    int last = 0;
    int dark = 0;
    double darkSum = 0;
    // t splits the levels into those below it and the rest.
    for (int t = 1; t < 256; ++t) {
        dark += histogram[static_cast<std::size_t>(t - 1)];
        darkSum += (t - 1) * histogram[static_cast<std::size_t>(t - 1)];
        const int light = count - dark;
        if (dark == 0 || light == 0) {
            continue;
        }
        const double gap = darkSum / dark - (total - darkSum) / light;
        const double between = static_cast<double>(dark) * light * gap * gap;
        if (between > best * (1 + 1e-12)) {
            best = between;
            first = last = t;
        } else if (between >= best * (1 - 1e-12)) {
            last = t;
        }
    }
    // Every split of an empty stretch of levels is as good: the middle one is the fairest.
    return best > 0 ? (first + last + 1) / 2 : 128;
}

QImage toneIcon(const GreyLevels& levels, const Options& options) {
    const int threshold = options.threshold ? std::clamp(*options.threshold, 0, 255)
                                            : otsuThreshold(levels, options.invert);
    QImage icon(kSide, kSide, QImage::Format_RGB32);
    icon.fill(Qt::white);
    const QRgb black = qRgb(0, 0, 0);
    std::array<float, kPixels> level{};
    for (int i = 0; i < kPixels; ++i) {
        level[static_cast<std::size_t>(i)] = static_cast<float>(levels.level(i, options.invert));
    }
    const std::span<const Spread> spreads =
        options.dither == Dither::FloydSteinberg ? std::span<const Spread>(kFloydSteinberg)
        : options.dither == Dither::Atkinson     ? std::span<const Spread>(kAtkinson)
                                                 : std::span<const Spread>();
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (!isContent(levels, x, y)) {
                continue;
            }
            const float v = level[static_cast<std::size_t>(y * kSide + x)];
            float limit = static_cast<float>(threshold);
            if (options.dither == Dither::Ordered) {
                // The Bayer matrix spreads 16 thresholds evenly around the chosen one.
                limit += static_cast<float>(16 * kBayer[y % 4][x % 4] + 8 - 128);
            }
            const bool isBlack = v < limit;
            if (isBlack) {
                icon.setPixel(x, y, black);
            }
            const float error = v - (isBlack ? 0.0F : 255.0F);
            for (const Spread& s : spreads) {
                const int nx = x + s.dx;
                const int ny = y + s.dy;
                if (nx >= 0 && nx < kSide && ny < kSide && isContent(levels, nx, ny)) {
                    level[static_cast<std::size_t>(ny * kSide + nx)] += error * s.share;
                }
            }
        }
    }
    return icon;
}

Result<QImage> convertPictureFile(const std::string& path, const Options& options) {
    Result<PictureSource> source = PictureSource::load(path);
    if (!source) {
        return failure(source.error());
    }
    return toneIcon(source->levels(options.framing), options);
}

bool isBlackAndWhiteIcon(const QImage& picture) {
    if (picture.isNull() || picture.width() > kSide || picture.height() > kSide) {
        return false;
    }
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = row[x];
            const bool blackOrWhite = p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255);
            if (qAlpha(p) != 0 && !blackOrWhite) {
                return false;
            }
        }
    }
    return true;
}

Result<bool> isBlackAndWhiteIconFile(const std::string& path) {
    const Result<std::vector<std::uint8_t>> bytes = readPictureBytes(path);
    if (!bytes) {
        return bytes.failure();
    }
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes->data()),
                                              static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kSide || size.height() > kSide)) {
        return false;
    }
    const QImage picture = reader.read();
    if (picture.isNull()) {
        return unreadable();
    }
    return isBlackAndWhiteIcon(picture);
}

} // namespace iconconversion
