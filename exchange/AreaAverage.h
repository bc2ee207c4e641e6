#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// Scaling by averaging areas: each target pixel is the mean of the source area it stands for,
// partly covered source pixels counting by their share. Only the part of the source asked for
// is read, and nothing larger than the target is made, however thin or long that part is: a
// line of 4,000,000 x 1 pixels scales to 22 x 1 reading each pixel once.
namespace areaaverage {

// The source pixels one target pixel along an axis stands for: first to last, whole but for
// the share of the two ends that is covered.
struct Span {
    int first = 0;
    int last = 0;
    double firstShare = 1;
    double lastShare = 1;
    double total = 0; // the shares together

    double share(int index) const {
        return index == first ? firstShare : index == last ? lastShare : 1.0;
    }
};

// from and length in source pixels, within 0 to sourceLength.
std::vector<Span> spansFor(double from, double length, int sourceLength, int targets);

// The part `from` of source (32 bits a pixel) scaled to `to`, each channel averaged after
// pixelOf(QRgb) turns a pixel into what is averaged (another QRgb: a premultiplied colour, or
// anything else packed in four channels). The result has source's format.
template <typename PixelOf>
QImage scaled(const QImage& source, const QRectF& from, QSize to, PixelOf pixelOf) {
    QImage out(to, source.format());
    if (to == source.size() && from == QRectF(source.rect())) { // each pixel is its own mean
        for (int y = 0; y < to.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            auto* target = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < to.width(); ++x) {
                target[x] = pixelOf(line[x]);
            }
        }
        return out;
    }
    const std::vector<Span> xs = spansFor(from.x(), from.width(), source.width(), to.width());
    const std::vector<Span> ys = spansFor(from.y(), from.height(), source.height(), to.height());
    // Doubles: a run of millions of pixels adds up past what a float keeps exactly.
    std::vector<std::array<double, 4>> sums(xs.size());
    for (std::size_t j = 0; j < ys.size(); ++j) {
        std::fill(sums.begin(), sums.end(), std::array<double, 4>{});
        for (int r = ys[j].first; r <= ys[j].last; ++r) {
            const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(r));
            const double wy = ys[j].share(r);
            for (std::size_t i = 0; i < xs.size(); ++i) {
                const Span& x = xs[i];
                // The whole pixels between the ends in integers, the two ends by their share.
                std::array<std::uint64_t, 4> whole{};
                for (int c = x.first + 1; c < x.last; ++c) {
                    const QRgb p = pixelOf(line[c]);
                    whole[0] += qRed(p);
                    whole[1] += qGreen(p);
                    whole[2] += qBlue(p);
                    whole[3] += qAlpha(p);
                }
                const QRgb first = pixelOf(line[x.first]);
                const QRgb last = pixelOf(line[x.last]);
                const double lastShare = x.last == x.first ? 0 : x.lastShare;
                auto add = [&](std::size_t k, int a, int b) {
                    sums[i][k] +=
                        wy * (static_cast<double>(whole[k]) + x.firstShare * a + lastShare * b);
                };
                add(0, qRed(first), qRed(last));
                add(1, qGreen(first), qGreen(last));
                add(2, qBlue(first), qBlue(last));
                add(3, qAlpha(first), qAlpha(last));
            }
        }
        auto* target = reinterpret_cast<QRgb*>(out.scanLine(static_cast<int>(j)));
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const double area = ys[j].total * xs[i].total;
            auto channel = [&](std::size_t k) {
                return std::clamp(static_cast<int>(std::lround(sums[i][k] / area)), 0, 255);
            };
            target[i] = qRgba(channel(0), channel(1), channel(2), channel(3));
        }
    }
    return out;
}

inline QImage scaled(const QImage& source, const QRectF& from, QSize to) {
    return scaled(source, from, to, [](QRgb p) { return p; });
}

} // namespace areaaverage
