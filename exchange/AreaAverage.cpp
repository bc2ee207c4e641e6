/*
 * Maps each target pixel along one axis to the source pixels it covers, with the covered fraction
 * of the two end pixels.
 */
#include "AreaAverage.h"

namespace areaaverage {

std::vector<Span> spansFor(double from, double length, int sourceLength, int targets) {
    std::vector<Span> spans;
    spans.reserve(static_cast<std::size_t>(targets));
    const double end = sourceLength;
    for (int i = 0; i < targets; ++i) {
        // Target i spans from + length*i/targets to the next such point, clamped to the source;
        // with from 0, length 10 and 4 targets, i = 1 spans 2.5 to 5: first 2, last 4, shares 0.5
        // and 1, total 2.5.
        double a = std::clamp(from + length * i / targets, 0.0, end);
        double b = std::clamp(from + length * (i + 1) / targets, 0.0, end);
        if (b - a < 1e-6) { // narrower than rounding can tell: the source pixel it lies in
            a = std::min(a, end - 1e-6);
            b = a + 1e-6;
        }
        Span s;
        s.first = std::min(static_cast<int>(a), sourceLength - 1);
        s.last = std::max(s.first, std::min(sourceLength - 1, static_cast<int>(std::ceil(b)) - 1));
        s.firstShare = std::min(b, s.first + 1.0) - a;
        s.lastShare = s.last == s.first ? s.firstShare : b - s.last;
        s.total = b - a;
        spans.push_back(s);
    }
    return spans;
}

} // namespace areaaverage
