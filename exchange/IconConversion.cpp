#include "IconConversion.h"

#include "IconBitmap.h"
#include "PictureReader.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace iconconversion {

namespace {

constexpr int kSide = kIconSide;
// Large pictures are area-averaged down to about this many pixels on their short side once, at
// load; each framing then scales from there at little cost.
constexpr int kWorkingSide = 8 * kSide;

QSize fitSize(QSizeF picture) {
    const double scale = std::min(kSide / picture.width(), kSide / picture.height());
    return {std::clamp(static_cast<int>(std::lround(picture.width() * scale)), 1, kSide),
            std::clamp(static_cast<int>(std::lround(picture.height() * scale)), 1, kSide)};
}

// The source pixels one run of target pixels stands for, each with the share of it covered.
struct Taps {
    struct Tap {
        int index;
        double weight;
    };
    std::vector<Tap> taps;
    std::vector<std::size_t> first; // target i takes taps[first[i]] to taps[first[i + 1]]
    std::vector<double> total;      // the weights of target i together
};

Taps tapsFor(double from, double length, int sourceLength, int targets) {
    Taps t;
    t.first.reserve(static_cast<std::size_t>(targets) + 1);
    t.total.reserve(static_cast<std::size_t>(targets));
    for (int i = 0; i < targets; ++i) {
        t.first.push_back(t.taps.size());
        const double a = std::clamp(from + length * i / targets, 0.0, double(sourceLength));
        double b = std::clamp(from + length * (i + 1) / targets, 0.0, double(sourceLength));
        if (b <= a) { // a target narrower than rounding can tell: the source pixel it lies in
            b = std::min(a + 1e-6, double(sourceLength));
        }
        double sum = 0;
        const int last = std::min(sourceLength - 1, static_cast<int>(std::ceil(b)) - 1);
        for (int k = std::min(static_cast<int>(a), sourceLength - 1); k <= last; ++k) {
            const double weight = std::min(b, k + 1.0) - std::max(a, double(k));
            if (weight > 0) {
                t.taps.push_back({k, weight});
                sum += weight;
            }
        }
        t.total.push_back(sum);
    }
    t.first.push_back(t.taps.size());
    return t;
}

// The part `from` of a premultiplied picture scaled to `to` by averaging areas: each target pixel
// the mean of the source area it stands for. Only that part of the source is read, and nothing
// larger than the result is made, however thin or long the part is.
QImage areaAverage(const QImage& source, const QRectF& from, QSize to) {
    QImage out(to, QImage::Format_ARGB32_Premultiplied);
    const Taps xs = tapsFor(from.x(), from.width(), source.width(), to.width());
    const Taps ys = tapsFor(from.y(), from.height(), source.height(), to.height());
    // Doubles: a run of millions of pixels adds up past what a float keeps exactly.
    std::vector<double> sums(static_cast<std::size_t>(to.width()) * 4);
    for (int j = 0; j < to.height(); ++j) {
        std::fill(sums.begin(), sums.end(), 0.0);
        for (std::size_t r = ys.first[static_cast<std::size_t>(j)];
             r < ys.first[static_cast<std::size_t>(j) + 1]; ++r) {
            const auto* line =
                reinterpret_cast<const QRgb*>(source.constScanLine(ys.taps[r].index));
            const double wy = ys.taps[r].weight;
            for (int i = 0; i < to.width(); ++i) {
                double* sum = &sums[static_cast<std::size_t>(i) * 4];
                for (std::size_t c = xs.first[static_cast<std::size_t>(i)];
                     c < xs.first[static_cast<std::size_t>(i) + 1]; ++c) {
                    const QRgb p = line[xs.taps[c].index];
                    const double w = wy * xs.taps[c].weight;
                    sum[0] += w * qRed(p);
                    sum[1] += w * qGreen(p);
                    sum[2] += w * qBlue(p);
                    sum[3] += w * qAlpha(p);
                }
            }
        }
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(j));
        for (int i = 0; i < to.width(); ++i) {
            const double area =
                ys.total[static_cast<std::size_t>(j)] * xs.total[static_cast<std::size_t>(i)];
            const double* sum = &sums[static_cast<std::size_t>(i) * 4];
            auto channel = [&](int k) {
                return std::clamp(static_cast<int>(std::lround(sum[k] / area)), 0, 255);
            };
            row[i] = qRgba(channel(0), channel(1), channel(2), channel(3));
        }
    }
    return out;
}

// Where the picture goes in the icon (target, in icon pixels) and which part of it goes there
// (source, in the picture's own units).
struct Placement {
    QRect target;
    QRectF source;
};

Placement placementFor(Framing framing, QSizeF shape, QSize size) {
    switch (framing) {
    case Framing::Fit: {
        const QSize s = fitSize(shape);
        return {QRect(QPoint((kSide - s.width()) / 2, (kSide - s.height()) / 2), s),
                QRectF(QPointF(0, 0), shape)};
    }
    case Framing::Fill: {
        // The middle square of the picture covers the icon.
        const double side = std::min(shape.width(), shape.height());
        return {QRect(0, 0, kSide, kSide),
                QRectF((shape.width() - side) / 2, (shape.height() - side) / 2, side, side)};
    }
    case Framing::AsIs:
        break;
    }
    const QRect corner(0, 0, std::min(kSide, size.width()), std::min(kSide, size.height()));
    return {corner, QRectF(corner)};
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

QImage premultiplied(QImage image) {
    return std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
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

} // namespace

Result<PictureSource> PictureSource::load(const std::string& path, const FileSystem* files) {
    Result<Picture> picture = PictureReader(files).read(path);
    if (!picture) {
        return picture.failure();
    }
    PictureSource source;
    source.size_ = picture->size();
    if (picture->isSvg()) {
        source.picture_ = std::move(*picture);
        return source;
    }
    const QSize full = picture->size();
    QSize decoded = full;
    // JPEG decodes at 1/2, 1/4 or 1/8 of its size for little more than the cost of reading it,
    // averaging blocks as it goes; the short side stays well above the working size. Other
    // readers that take a scaled size decode the whole picture first.
    if (picture->decodesReduced()) {
        int factor = 1;
        while (factor < 8 && std::min(full.width(), full.height()) / (2 * factor) >= kWorkingSide) {
            factor *= 2;
        }
        decoded = QSize(full.width() / factor, full.height() / factor);
    }
    Result<QImage> image = picture->decode(decoded);
    if (!image) {
        return image.failure();
    }
    QImage topLeft;
    if (image->size() != full) {
        Result<QImage> corner = picture->region(QRect(0, 0, kSide, kSide));
        if (!corner) {
            return corner.failure();
        }
        topLeft = std::move(*corner);
    }
    source.keep(std::move(*image), full, topLeft);
    source.picture_ = std::move(*picture);
    return source;
}

PictureSource PictureSource::fromImage(const QImage& image) {
    PictureSource source;
    source.keep(image, image.size(), {});
    return source;
}

void PictureSource::keep(QImage image, QSize full, const QImage& topLeft) {
    size_ = full;
    const QSize corner(std::min(kSide, size_.width()), std::min(kSide, size_.height()));
    topLeft_ = premultiplied(topLeft.isNull() ? image.copy(QRect(QPoint(0, 0), corner)) : topLeft);
    reduced_ = premultiplied(std::move(image));
    const int shortSide = std::min(reduced_.width(), reduced_.height());
    if (shortSide > 4 * kWorkingSide) {
        const double scale = static_cast<double>(2 * kWorkingSide) / shortSide;
        const QSize working(static_cast<int>(std::lround(reduced_.width() * scale)),
                            static_cast<int>(std::lround(reduced_.height() * scale)));
        reduced_ = areaAverage(reduced_, QRectF(reduced_.rect()), working);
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
    if (!isSvg() && size_.width() <= box.width() && size_.height() <= box.height()) {
        // Grown by a whole factor, so that every pixel stays one square.
        const int factor =
            std::max(1, std::min(box.width() / size_.width(), box.height() / size_.height()));
        return reduced_.scaled(size_ * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    fitted = fitted.expandedTo(QSize(1, 1));
    if (isSvg()) {
        QImage picture(fitted, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        picture_.render(painter, QRectF(QPointF(0, 0), QSizeF(fitted)));
        return picture;
    }
    return reduced_.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

GreyLevels PictureSource::compute(Framing framing) const {
    GreyLevels levels;
    const Placement placement =
        placementFor(framing, isSvg() ? picture_.shape() : QSizeF(size_), size_);
    levels.frame = placement.target;
    if (isSvg()) {
        // Drawn at the size it takes in the icon, so thin lines stay as sharp as they can; the
        // picture may reach far past the icon, which clips it.
        const QRectF& from = placement.source;
        const QRect& to = placement.target;
        const double kx = to.width() / from.width();
        const double ky = to.height() / from.height();
        const QSizeF whole = framing == Framing::AsIs ? QSizeF(size_) : picture_.shape();
        QImage canvas(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        picture_.render(painter, QRectF(to.x() - from.x() * kx, to.y() - from.y() * ky,
                                        whole.width() * kx, whole.height() * ky));
        painter.end();
        copyInto(levels, canvas, QPoint(0, 0));
    } else if (framing == Framing::AsIs) {
        copyInto(levels, topLeft_, QPoint(0, 0));
    } else {
        // The part used, in the working picture's pixels.
        const double sx = static_cast<double>(reduced_.width()) / size_.width();
        const double sy = static_cast<double>(reduced_.height()) / size_.height();
        const QRectF& from = placement.source;
        const QRectF used(from.x() * sx, from.y() * sy, from.width() * sx, from.height() * sy);
        copyInto(levels, areaAverage(reduced_, used, placement.target.size()),
                 placement.target.topLeft());
    }
    if (framing == Framing::Fill) {
        levels.frame = QRect(0, 0, kSide, kSide);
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

Result<QImage> convertPictureFile(const std::string& path, const Options& options,
                                  const FileSystem* files) {
    Result<PictureSource> source = PictureSource::load(path, files);
    if (!source) {
        return source.failure();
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

Result<bool> isBlackAndWhiteIconFile(const std::string& path, const FileSystem* files) {
    const Result<Picture> picture = PictureReader(files).read(path);
    if (!picture) {
        return picture.failure();
    }
    if (picture->size().width() > kSide || picture->size().height() > kSide) {
        return false;
    }
    const Result<QImage> whole = picture->region(QRect(QPoint(0, 0), picture->size()));
    if (!whole) {
        return whole.failure();
    }
    return isBlackAndWhiteIcon(*whole);
}

} // namespace iconconversion
