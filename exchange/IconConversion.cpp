#include "IconConversion.h"

#include "AreaAverage.h"
#include "IconBitmap.h"
#include "PictureReader.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <span>

namespace iconconversion {

namespace {

constexpr int kSide = kIconSide;
// Large pictures are area-averaged down to about this many pixels on their short side once, at
// load; each framing then scales from there at little cost.
constexpr int kWorkingSide = 8 * kSide;
// An SVG's line art is drawn at this many times the icon's size, so that its lines have pixels
// to cover.
constexpr int kSvgInkScale = 8;
// Ink fades to paper over this many levels on each side of the split, so that the two grey
// pixels of an antialiased line still count as about one pixel of ink.
constexpr double kInkRamp = 32;
// A pixel is part of a line when ink covers this share of what a line one picture pixel wide
// leaves in it: under a half, so that a line lying on the edge between two icon pixels marks
// both rather than neither.
constexpr double kLineShare = 0.45;
// Light on dark: the border's part of each side, the share of it that must be dark, and how
// much of the picture must be light, and how much lighter, for it to have a light subject at all
// (a black square, or a dark one with a little noise, stays as it is).
constexpr int kBorderParts = 32;
constexpr double kDarkBorder = 0.75;
constexpr double kLeastLight = 0.002;
constexpr double kLeastGap = 64;
// How many framings a source keeps levels for: a user dragging the crop frame makes many.
constexpr std::size_t kKeptFramings = 6;
// A difference of this many levels between neighbours is a whole edge of the picture; a smaller
// one counts in part, so that a smooth ramp weighs less than a faint line.
constexpr double kFullEdge = 32;
// An icon with fewer black (or white) pixels than this share of the picture's part shows nothing
// of it.
constexpr double kLeastShown = 0.01;
// Readings that keep this little less of the picture's edges than the best keep as much.
constexpr double kNearlyAsMuch = 0.03;
// Contrast doubles the spread of the levels every this many steps.
constexpr double kContrastDoubling = 20;

int turnsOf(const Options& options) {
    return ((options.quarterTurns % 4) + 4) % 4;
}

bool turned(const Options& options) {
    return turnsOf(options) != 0 || options.mirrored;
}

QSizeF orientedSize(QSizeF size, const Options& options) {
    return turnsOf(options) % 2 == 1 ? size.transposed() : size;
}

// Maps the unturned picture of this size onto the turned one.
QTransform orientation(QSizeF size, const Options& options) {
    const double w = size.width();
    const double h = size.height();
    QTransform t;
    switch (turnsOf(options)) {
    case 1:
        t = QTransform(0, 1, -1, 0, h, 0);
        break;
    case 2:
        t = QTransform(-1, 0, 0, -1, w, h);
        break;
    case 3:
        t = QTransform(0, -1, 1, 0, 0, w);
        break;
    default:
        break;
    }
    if (options.mirrored) {
        t *= QTransform(-1, 0, 0, 1, orientedSize(size, options).width(), 0);
    }
    return t;
}

QSize fitSize(QSizeF picture) {
    const double scale = std::min(kSide / picture.width(), kSide / picture.height());
    return {std::clamp(static_cast<int>(std::lround(picture.width() * scale)), 1, kSide),
            std::clamp(static_cast<int>(std::lround(picture.height() * scale)), 1, kSide)};
}

// Where the picture goes in the icon (target, in icon pixels) and which part of it goes there
// (source, in the picture's own units).
struct Placement {
    QRect target;
    QRectF source;
};

// shape: the picture's extent for Fit and Fill (an SVG's view box); size: its pixels, for As is.
Placement placementFor(const Options& options, QSizeF shape, QSize size) {
    switch (options.framing) {
    case Framing::Fit: {
        const QSize s = fitSize(shape);
        return {QRect(QPoint((kSide - s.width()) / 2, (kSide - s.height()) / 2), s),
                QRectF(QPointF(0, 0), shape)};
    }
    case Framing::Fill: {
        const double side =
            std::min(shape.width(), shape.height()) / std::max(1.0, options.crop.zoom);
        const double w = shape.width();
        const double h = shape.height();
        const double x = std::clamp(options.crop.centre.x() * w, side / 2, w - side / 2);
        const double y = std::clamp(options.crop.centre.y() * h, side / 2, h - side / 2);
        return {QRect(0, 0, kSide, kSide), QRectF(x - side / 2, y - side / 2, side, side)};
    }
    case Framing::AsIs:
        break;
    }
    const QSize s(std::min(kSide, size.width()), std::min(kSide, size.height()));
    if (options.anchor == Anchor::Centre) {
        const QPoint from((size.width() - s.width()) / 2, (size.height() - s.height()) / 2);
        return {QRect(QPoint((kSide - s.width()) / 2, (kSide - s.height()) / 2), s),
                QRectF(QRect(from, s))};
    }
    return {QRect(QPoint(0, 0), s), QRectF(QRect(QPoint(0, 0), s))};
}

bool sameFraming(const Options& a, const Options& b) {
    return a.framing == b.framing && (a.framing != Framing::Fill || a.crop == b.crop) &&
           (a.framing != Framing::AsIs || a.anchor == b.anchor) && turnsOf(a) == turnsOf(b) &&
           a.mirrored == b.mirrored;
}

QImage premultiplied(QImage image) {
    return std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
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

// Copies an ink picture (red dark ink, green light ink) into the levels.
void copyInkInto(GreyLevels& levels, const QImage& ink, QPoint at) {
    for (int y = std::max(0, at.y()); y < std::min(kSide, at.y() + ink.height()); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(ink.constScanLine(y - at.y()));
        for (int x = std::max(0, at.x()); x < std::min(kSide, at.x() + ink.width()); ++x) {
            const auto i = static_cast<std::size_t>(y * kSide + x);
            levels.darkInk[i] = static_cast<std::uint8_t>(qRed(row[x - at.x()]));
            levels.lightInk[i] = static_cast<std::uint8_t>(qGreen(row[x - at.x()]));
        }
    }
}

// Otsu's method on a histogram of levels: the first level of the light class; 128 when the
// levels leave nothing to split.
int otsuOf(std::span<const double, 256> histogram) {
    double count = 0;
    double total = 0;
    for (int level = 0; level < 256; ++level) {
        count += histogram[static_cast<std::size_t>(level)];
        total += level * histogram[static_cast<std::size_t>(level)];
    }
    double best = 0;
    int first = 0;
    int last = 0;
    double dark = 0;
    double darkSum = 0;
    // t splits the levels into those below it and the rest.
    for (int t = 1; t < 256; ++t) {
        dark += histogram[static_cast<std::size_t>(t - 1)];
        darkSum += (t - 1) * histogram[static_cast<std::size_t>(t - 1)];
        const double light = count - dark;
        if (dark <= 0 || light <= 0) {
            continue;
        }
        const double gap = darkSum / dark - (total - darkSum) / light;
        const double between = dark * light * gap * gap;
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

// What a premultiplied pixel looks like over white, and inverted (transparency stays white).
int levelOverWhite(QRgb p) {
    return qGray(p) + 255 - qAlpha(p);
}
int levelInverted(QRgb p) {
    return 255 - qGray(p);
}

// The picture's own splits between ink and paper, and whether it is light on dark: its border
// mostly dark, dark the larger part of it, yet not all of it (a black square stays black).
struct Tones {
    int darkSplit = 128;
    int lightSplit = 128;
    bool lightOnDark = false;
};

Tones tonesOf(const QImage& picture) {
    std::array<double, 256> overWhite{};
    std::array<double, 256> inverted{};
    std::array<double, 256> border{};
    const int edge = std::max(1, std::min(picture.width(), picture.height()) / kBorderParts);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        const bool edgeRow = y < edge || y >= picture.height() - edge;
        for (int x = 0; x < picture.width(); ++x) {
            const int level = levelOverWhite(row[x]);
            overWhite[static_cast<std::size_t>(level)] += 1;
            inverted[static_cast<std::size_t>(levelInverted(row[x]))] += 1;
            if (edgeRow || x < edge || x >= picture.width() - edge) {
                border[static_cast<std::size_t>(level)] += 1;
            }
        }
    }
    Tones tones;
    tones.darkSplit = otsuOf(overWhite);
    tones.lightSplit = otsuOf(inverted);
    struct Classes {
        double darkShare = 0;
        double gap = 0; // between the mean levels of the light and the dark
    };
    auto classes = [&](const std::array<double, 256>& histogram) {
        double dark = 0;
        double light = 0;
        double darkSum = 0;
        double lightSum = 0;
        for (int level = 0; level < 256; ++level) {
            const double n = histogram[static_cast<std::size_t>(level)];
            (level < tones.darkSplit ? dark : light) += n;
            (level < tones.darkSplit ? darkSum : lightSum) += n * level;
        }
        Classes c;
        c.darkShare = dark + light > 0 ? dark / (dark + light) : 0;
        c.gap = dark > 0 && light > 0 ? lightSum / light - darkSum / dark : 0;
        return c;
    };
    const Classes whole = classes(overWhite);
    tones.lightOnDark = classes(border).darkShare >= kDarkBorder && whole.darkShare > 0.5 &&
                        whole.darkShare <= 1 - kLeastLight && whole.gap >= kLeastGap;
    return tones;
}

// The ink of a premultiplied pixel: red how much it is dark ink, green how much light ink.
struct InkOf {
    int darkSplit;
    int lightSplit;

    static int share(double belowSplit) {
        return static_cast<int>(
            std::lround(255 * std::clamp(belowSplit / (2 * kInkRamp) + 0.5, 0.0, 1.0)));
    }
    QRgb operator()(QRgb p) const {
        return qRgba(share(darkSplit - levelOverWhite(p)), share(lightSplit - levelInverted(p)), 0,
                     255);
    }
};

// Transparent pixels and the letterbox are background: always white, never dithered into.
bool isContent(const GreyLevels& levels, int x, int y) {
    return levels.frame.contains(x, y) &&
           levels.coverage[static_cast<std::size_t>(y * kSide + x)] > 0;
}

using Seen = std::array<int, kPixels>;

// What the tone step reads of each pixel: its level over white, or inverted, then brightness
// and contrast.
Seen seenLevels(const GreyLevels& levels, const Options& options, bool invert) {
    Seen seen{};
    const bool adjusted = options.brightness != 0 || options.contrast != 0;
    const int shift = std::clamp(options.brightness, -128, 128);
    const double gain = std::exp2(std::clamp(options.contrast, -100, 100) / kContrastDoubling);
    for (int i = 0; i < kPixels; ++i) {
        const int own = levels.level(i, invert);
        seen[static_cast<std::size_t>(i)] =
            adjusted ? std::clamp(static_cast<int>(std::lround((own + shift - 128) * gain + 128)),
                                  0, 255)
                     : own;
    }
    return seen;
}

int otsuOfSeen(const GreyLevels& levels, const Seen& seen) {
    std::array<double, 256> histogram{};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (isContent(levels, x, y)) {
                histogram[static_cast<std::size_t>(
                    seen[static_cast<std::size_t>(y * kSide + x)])] += 1;
            }
        }
    }
    return otsuOf(histogram);
}

bool isBlack(const QImage& icon, int x, int y) {
    return qGray(icon.pixel(x, y)) < 128;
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

bool diffuses(Dither dither) {
    return dither == Dither::FloydSteinberg || dither == Dither::Atkinson;
}

// The share of ink that makes a line, for icon pixels that each stand for `side` picture pixels
// on a side: a line one pixel wide across such a pixel covers 1 / side of it.
double lineShareFor(double side) {
    return 255 * std::min(0.5, kLineShare / std::max(side, 1.0));
}

QImage lineArt(const GreyLevels& levels, const Options& options, bool invert) {
    QImage icon(kSide, kSide, QImage::Format_RGB32);
    icon.fill(Qt::white);
    const int weight = options.threshold ? std::clamp(*options.threshold, 0, 255) : 128;
    // Down to half the ink at 255, twice the ink at 0.
    const double steps = weight <= 128 ? (128 - weight) / 128.0 : (128 - weight) / 127.0;
    const double least = std::clamp(levels.lineShare * std::exp2(steps), 0.5, 255.0);
    const std::array<std::uint8_t, kPixels>& ink = invert ? levels.lightInk : levels.darkInk;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (isContent(levels, x, y) && ink[static_cast<std::size_t>(y * kSide + x)] >= least) {
                icon.setPixel(x, y, qRgb(0, 0, 0));
            }
        }
    }
    return icon;
}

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
        // The splits and the border, from the whole drawing at a working size.
        const QSize box = source.size_.scaled(kWorkingSide, kWorkingSide, Qt::KeepAspectRatio)
                              .expandedTo(QSize(1, 1));
        QImage whole(box, QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::transparent);
        QPainter painter(&whole);
        painter.setRenderHint(QPainter::Antialiasing);
        source.picture_.render(painter, QRectF(whole.rect()));
        painter.end();
        const Tones tones = tonesOf(whole);
        source.darkSplit_ = tones.darkSplit;
        source.lightSplit_ = tones.lightSplit;
        source.lightOnDark_ = tones.lightOnDark;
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
    QImage whole = premultiplied(std::move(image));
    const Tones tones = tonesOf(whole);
    darkSplit_ = tones.darkSplit;
    lightSplit_ = tones.lightSplit;
    lightOnDark_ = tones.lightOnDark;
    const InkOf inkOf{darkSplit_, lightSplit_};
    // The ink is read from each decoded pixel, then averaged as the picture is: a thin line of a
    // large picture keeps its share of ink in the working picture instead of fading into grey.
    const int shortSide = std::min(whole.width(), whole.height());
    if (shortSide > 4 * kWorkingSide) {
        const double scale = static_cast<double>(2 * kWorkingSide) / shortSide;
        const QSize working(static_cast<int>(std::lround(whole.width() * scale)),
                            static_cast<int>(std::lround(whole.height() * scale)));
        reduced_ = areaaverage::scaled(whole, QRectF(whole.rect()), working);
        ink_ = areaaverage::scaled(whole, QRectF(whole.rect()), working, inkOf);
    } else {
        ink_ = areaaverage::scaled(whole, QRectF(whole.rect()), whole.size(), inkOf);
        reduced_ = std::move(whole);
    }
    // The decoded pixels the ink was read from, per pixel of the picture at its own size.
    inkResolution_ = static_cast<double>(shortSide) / std::min(size_.width(), size_.height());
}

const QImage& PictureSource::middle() {
    if (middle_.isNull()) {
        Options centred;
        centred.framing = Framing::AsIs;
        centred.anchor = Anchor::Centre;
        const Placement placement = placementFor(centred, QSizeF(size_), size_);
        middle_ = naturalPart(placement.source.toRect());
    }
    return middle_;
}

QImage PictureSource::naturalPart(const QRect& part) {
    if (reduced_.size() == size_) {
        return reduced_.copy(part);
    }
    if (Result<QImage> decoded = picture_.region(part)) {
        return premultiplied(std::move(*decoded));
    }
    // A pasted picture kept only reduced: the part at the working size.
    const double sx = static_cast<double>(reduced_.width()) / size_.width();
    const double sy = static_cast<double>(reduced_.height()) / size_.height();
    return areaaverage::scaled(
        reduced_, QRectF(part.x() * sx, part.y() * sy, part.width() * sx, part.height() * sy),
        part.size());
}

QImage PictureSource::oriented(const QImage& picture, const Options& options) {
    if (!turned(options) || picture.isNull()) {
        return picture;
    }
    QImage out = turnsOf(options) == 0
                     ? picture
                     : picture.transformed(QTransform().rotate(90.0 * turnsOf(options)));
    return options.mirrored ? out.mirrored(true, false) : out;
}

void PictureSource::orient(const Options& framing) {
    if (!orientedReduced_.isNull() && orientedTurns_ == turnsOf(framing) &&
        orientedMirror_ == framing.mirrored) {
        return;
    }
    orientedReduced_ = oriented(reduced_, framing);
    orientedInk_ = oriented(ink_, framing);
    orientedTurns_ = turnsOf(framing);
    orientedMirror_ = framing.mirrored;
}

const GreyLevels& PictureSource::levels(Framing framing) {
    Options options;
    options.framing = framing;
    return levels(options);
}

const GreyLevels& PictureSource::levels(const Options& options) {
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (sameFraming(it->framing, options)) {
            kept_.splice(kept_.end(), kept_, it);
            return kept_.back().levels;
        }
    }
    kept_.push_back({options, compute(options)});
    if (kept_.size() > kKeptFramings) {
        kept_.pop_front();
    }
    return kept_.back().levels;
}

QRectF PictureSource::usedPart(const Options& options) const {
    const QSize size = orientedSize(QSizeF(size_), options).toSize();
    const QSizeF shape = isSvg() && options.framing != Framing::AsIs
                             ? orientedSize(picture_.shape(), options)
                             : QSizeF(size);
    const QRectF source = placementFor(options, shape, size).source;
    return {source.x() / shape.width(), source.y() / shape.height(), source.width() / shape.width(),
            source.height() / shape.height()};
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

GreyLevels PictureSource::compute(const Options& framing) {
    GreyLevels levels;
    levels.lightOnDark = lightOnDark_;
    const bool asIs = framing.framing == Framing::AsIs;
    // Every size below is the turned picture's.
    const QSize size = orientedSize(QSizeF(size_), framing).toSize();
    const Placement placement = placementFor(
        framing, isSvg() && !asIs ? orientedSize(picture_.shape(), framing) : QSizeF(size), size);
    const QRectF& from = placement.source;
    const QRect& to = placement.target;
    levels.frame = framing.framing == Framing::Fill ? QRect(0, 0, kSide, kSide) : to;
    const InkOf inkOf{darkSplit_, lightSplit_};
    if (isSvg()) {
        // Where the whole drawing lands, in icon pixels: it may reach far past the icon, which
        // clips it.
        const double kx = to.width() / from.width();
        const double ky = to.height() / from.height();
        const QSizeF unturned = asIs ? QSizeF(size_) : picture_.shape();
        const QSizeF whole = orientedSize(unturned, framing);
        auto draw = [&](QSize canvasSize, double scale, QPoint origin) {
            QImage canvas(canvasSize, QImage::Format_ARGB32_Premultiplied);
            canvas.fill(Qt::transparent);
            QPainter painter(&canvas);
            painter.setRenderHint(QPainter::Antialiasing);
            const QRectF at((to.x() - origin.x() - from.x() * kx) * scale,
                            (to.y() - origin.y() - from.y() * ky) * scale,
                            whole.width() * kx * scale, whole.height() * ky * scale);
            if (turned(framing)) {
                painter.translate(at.topLeft());
                painter.scale(at.width() / whole.width(), at.height() / whole.height());
                painter.setTransform(orientation(unturned, framing), true);
                picture_.render(painter, QRectF(QPointF(0, 0), unturned));
            } else {
                picture_.render(painter, at);
            }
            return canvas;
        };
        // Drawn at the size it takes in the icon, so thin lines stay as sharp as they can.
        copyInto(levels, draw(QSize(kSide, kSide), 1, QPoint(0, 0)), QPoint(0, 0));
        const QImage fine = draw(to.size() * kSvgInkScale, kSvgInkScale, to.topLeft());
        copyInkInto(levels, areaaverage::scaled(fine, QRectF(fine.rect()), to.size(), inkOf),
                    to.topLeft());
        levels.lineShare = lineShareFor(kSvgInkScale);
    } else if (asIs) {
        // Unturned, the corner read at load and the middle kept; turned, the part of the picture
        // that lands there, read at its own size and turned.
        const QImage part = !turned(framing)
                                ? (framing.anchor == Anchor::Centre ? middle() : topLeft_)
                                : oriented(naturalPart(orientation(QSizeF(size_), framing)
                                                           .inverted()
                                                           .mapRect(placement.source)
                                                           .toRect()),
                                           framing);
        copyInto(levels, part, to.topLeft());
        copyInkInto(levels, areaaverage::scaled(part, QRectF(part.rect()), part.size(), inkOf),
                    to.topLeft());
        levels.lineShare = lineShareFor(1);
    } else {
        if (turned(framing)) {
            orient(framing);
        }
        const QImage& working = turned(framing) ? orientedReduced_ : reduced_;
        const QImage& ink = turned(framing) ? orientedInk_ : ink_;
        // The part used, in the working picture's pixels.
        const double sx = static_cast<double>(working.width()) / size.width();
        const double sy = static_cast<double>(working.height()) / size.height();
        const QRectF used(from.x() * sx, from.y() * sy, from.width() * sx, from.height() * sy);
        copyInto(levels, areaaverage::scaled(working, used, to.size()), to.topLeft());
        copyInkInto(levels, areaaverage::scaled(ink, used, to.size()), to.topLeft());
        // How many decoded pixels each icon pixel stands for, on a side.
        levels.lineShare = lineShareFor(
            std::sqrt(from.width() / to.width() * from.height() / to.height()) * inkResolution_);
    }
    return levels;
}

bool inverts(const GreyLevels& levels, const Options& options) {
    return options.invert != (options.autoInvert && levels.lightOnDark);
}

int automaticThreshold(const GreyLevels& levels, const Options& options) {
    if (options.reading == Reading::LineArt || diffuses(options.dither)) {
        return 128;
    }
    return otsuOfSeen(levels, seenLevels(levels, options, inverts(levels, options)));
}

int otsuThreshold(const GreyLevels& levels, bool invert) {
    return otsuOfSeen(levels, seenLevels(levels, Options(), invert));
}

int otsuThreshold(std::span<const double, 256> histogram) {
    return otsuOf(histogram);
}

QImage toneIcon(const GreyLevels& levels, const Options& options) {
    const bool invert = inverts(levels, options);
    if (options.reading == Reading::LineArt) {
        return lineArt(levels, options, invert);
    }
    const int threshold = options.threshold ? std::clamp(*options.threshold, 0, 255)
                                            : automaticThreshold(levels, options);
    // Error diffusion keeps the mean whatever the threshold: there the threshold is the tone,
    // which moves the levels themselves.
    const bool toned = diffuses(options.dither);
    QImage icon(kSide, kSide, QImage::Format_RGB32);
    icon.fill(Qt::white);
    const QRgb black = qRgb(0, 0, 0);
    const Seen seen = seenLevels(levels, options, invert);
    std::array<float, kPixels> level{};
    for (int i = 0; i < kPixels; ++i) {
        const int own = seen[static_cast<std::size_t>(i)];
        level[static_cast<std::size_t>(i)] =
            static_cast<float>(toned ? std::clamp(own + 128 - threshold, 0, 255) : own);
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
            float limit = static_cast<float>(toned ? 128 : threshold);
            if (options.dither == Dither::Ordered) {
                // The Bayer matrix spreads 16 thresholds evenly around the chosen one.
                limit += static_cast<float>(16 * kBayer[y % 4][x % 4] + 8 - 128);
            }
            const bool turnsBlack = v < limit;
            if (turnsBlack) {
                icon.setPixel(x, y, black);
            }
            const float error = v - (turnsBlack ? 0.0F : 255.0F);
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

std::vector<Candidate> candidates(PictureSource& source, const Options& framing) {
    Options base;
    base.framing = framing.framing;
    base.crop = framing.crop;
    base.anchor = framing.anchor;
    base.autoInvert = framing.autoInvert;
    base.quarterTurns = framing.quarterTurns;
    base.mirrored = framing.mirrored;
    const GreyLevels& levels = source.levels(base);
    std::vector<Candidate> out;
    int number = 0;
    auto add = [&](const char* name, Options options) {
        ++number;
        QImage icon = toneIcon(levels, options);
        if (isBlankOrFull(levels, icon) && options.reading == Reading::Photo) {
            if (const std::optional<Options> spread = stretched(levels, options)) {
                options = *spread;
                icon = toneIcon(levels, options);
            }
        }
        if (!isBlankOrFull(levels, icon)) {
            const double kept = keptEdges(levels, icon);
            out.push_back({name, number, options, std::move(icon), kept});
        }
    };
    add("photo", base);
    Options lineArt = base;
    lineArt.reading = Reading::LineArt;
    add("line-art", lineArt);
    Options inverted = base;
    inverted.invert = true;
    add("inverted", inverted);
    Options dithered = base;
    dithered.dither = Dither::FloydSteinberg;
    add("dithered", dithered);
    Options atkinson = base;
    atkinson.dither = Dither::Atkinson;
    add("atkinson", atkinson);
    return out;
}

std::size_t bestCandidate(const std::vector<Candidate>& gallery) {
    double most = 0;
    for (const Candidate& c : gallery) {
        most = std::max(most, c.kept);
    }
    // A reading and its inverse have the same edges, but for a level or two of the threshold:
    // such a near tie goes to the earlier, plainer reading.
    for (std::size_t i = 0; i < gallery.size(); ++i) {
        if (gallery[i].kept >= most - kNearlyAsMuch) {
            return i;
        }
    }
    return 0;
}

double keptEdges(const GreyLevels& levels, const QImage& icon) {
    double kept = 0;
    double picture = 0;
    double drawn = 0;
    auto pair = [&](int x0, int y0, int x1, int y1) {
        // The letterbox is no part of the picture: its border is no edge to keep.
        if (!isContent(levels, x0, y0) || !isContent(levels, x1, y1)) {
            return;
        }
        const int step =
            levels.level(y0 * kSide + x0, false) - levels.level(y1 * kSide + x1, false);
        const double edge = std::min(1.0, std::abs(step) / kFullEdge);
        const double shown = isBlack(icon, x0, y0) != isBlack(icon, x1, y1) ? 1.0 : 0.0;
        kept += edge * shown;
        picture += edge;
        drawn += shown;
    };
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (x + 1 < kSide) {
                pair(x, y, x + 1, y);
            }
            if (y + 1 < kSide) {
                pair(x, y, x, y + 1);
            }
        }
    }
    if (kept <= 0) {
        return 0;
    }
    const double recall = kept / picture;
    const double precision = kept / drawn;
    return 2 * recall * precision / (recall + precision);
}

bool isBlankOrFull(const GreyLevels& levels, const QImage& icon) {
    int content = 0;
    int black = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (isContent(levels, x, y)) {
                ++content;
                black += isBlack(icon, x, y) ? 1 : 0;
            }
        }
    }
    const double least = std::max(1.0, content * kLeastShown);
    return black < least || content - black < least;
}

std::optional<Options> stretched(const GreyLevels& levels, const Options& options) {
    Options plain = options;
    plain.brightness = 0;
    plain.contrast = 0;
    const Seen seen = seenLevels(levels, plain, inverts(levels, options));
    int lowest = 255;
    int highest = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (isContent(levels, x, y)) {
                const int level = seen[static_cast<std::size_t>(y * kSide + x)];
                lowest = std::min(lowest, level);
                highest = std::max(highest, level);
            }
        }
    }
    if (highest <= lowest) {
        return std::nullopt;
    }
    // The middle of the levels moved to the middle grey, then spread to fill the range.
    plain.brightness = 128 - (lowest + highest + 1) / 2;
    plain.contrast = std::clamp(
        static_cast<int>(std::lround(kContrastDoubling * std::log2(255.0 / (highest - lowest)))), 0,
        100);
    if (plain.brightness == 0 && plain.contrast == 0) {
        return std::nullopt;
    }
    return plain;
}

Result<QImage> convertPictureFile(const std::string& path, const Options& options,
                                  const FileSystem* files) {
    Result<PictureSource> source = PictureSource::load(path, files);
    if (!source) {
        return source.failure();
    }
    return toneIcon(source->levels(options), options);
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
