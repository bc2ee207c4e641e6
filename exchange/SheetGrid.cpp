#include "SheetGrid.h"

#include "IconConversion.h"
#include "PictureReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <span>

namespace {

// The picture as ink: one byte a pixel, 1 where black.
struct Ink {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    bool at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)] != 0;
    }
};

int greyOverWhite(QRgb pixel) {
    const int alpha = qAlpha(pixel);
    return (qGray(pixel) * alpha + 255 * (255 - alpha)) / 255;
}

// Grey levels first, in the same bytes, then ink by the threshold: a picture of only 0 and 255
// splits anywhere between them, which is pixel for pixel.
Ink inkOf(const QImage& picture) {
    Ink ink{picture.width(), picture.height(), {}};
    ink.pixels.resize(static_cast<std::size_t>(ink.width) * static_cast<std::size_t>(ink.height));
    const QImage::Format format = picture.format();
    std::uint8_t* out = ink.pixels.data();
    if (format == QImage::Format_Mono || format == QImage::Format_MonoLSB ||
        format == QImage::Format_Indexed8) {
        // Palette pictures (as sheets are written) are read through their palette, unconverted.
        std::array<std::uint8_t, 256> greyOf{};
        const QList<QRgb> table = picture.colorTable();
        for (qsizetype i = 0; i < std::min<qsizetype>(table.size(), 256); ++i) {
            greyOf[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(greyOverWhite(table[i]));
        }
        for (int y = 0; y < ink.height; ++y) {
            const uchar* row = picture.constScanLine(y);
            for (int x = 0; x < ink.width; ++x) {
                const int index = format == QImage::Format_Indexed8 ? row[x]
                                  : format == QImage::Format_Mono
                                      ? (row[x >> 3] >> (7 - (x & 7))) & 1
                                      : (row[x >> 3] >> (x & 7)) & 1;
                *out++ = greyOf[static_cast<std::size_t>(index)];
            }
        }
    } else if (format == QImage::Format_Grayscale8) {
        for (int y = 0; y < ink.height; ++y) {
            const uchar* row = picture.constScanLine(y);
            out = std::copy(row, row + ink.width, out);
        }
    } else {
        const QImage argb =
            picture.format() == QImage::Format_ARGB32 || picture.format() == QImage::Format_RGB32
                ? picture
                : picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < ink.height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < ink.width; ++x) {
                *out++ = static_cast<std::uint8_t>(greyOverWhite(row[x]));
            }
        }
    }
    std::array<double, 256> histogram{};
    for (const std::uint8_t level : ink.pixels) {
        histogram[level] += 1;
    }
    const bool pure = histogram[0] + histogram[255] == static_cast<double>(ink.pixels.size());
    const int threshold = pure ? 128 : iconconversion::otsuThreshold(histogram);
    for (std::uint8_t& level : ink.pixels) {
        level = level < threshold ? 1 : 0;
    }
    return ink;
}

struct Run {
    int begin; // the first inked position
    int end;   // past the last one
};

std::vector<Run> runsOf(const std::vector<bool>& profile) {
    std::vector<Run> runs;
    for (int i = 0; i < static_cast<int>(profile.size()); ++i) {
        if (profile[static_cast<std::size_t>(i)]) {
            if (runs.empty() || runs.back().end != i) {
                runs.push_back({i, i + 1});
            } else {
                runs.back().end = i + 1;
            }
        }
    }
    return runs;
}

// The greatest common divisor of the lengths of all ink runs across and down: a picture
// enlarged N times has only runs whose lengths N divides.
int inkRunDivisor(const Ink& ink) {
    int divisor = 0;
    std::vector<int> down(static_cast<std::size_t>(ink.width), 0);
    for (int y = 0; y < ink.height && divisor != 1; ++y) {
        int across = 0;
        for (int x = 0; x < ink.width; ++x) {
            int& column = down[static_cast<std::size_t>(x)];
            if (ink.at(x, y)) {
                ++across;
                ++column;
            } else {
                if (across > 0) {
                    divisor = std::gcd(divisor, across);
                    across = 0;
                }
                if (column > 0) {
                    divisor = std::gcd(divisor, column);
                    column = 0;
                }
            }
        }
        if (across > 0) {
            divisor = std::gcd(divisor, across);
        }
    }
    for (const int column : down) {
        divisor = std::gcd(divisor, column);
    }
    return divisor;
}

// Tiles along one axis: count tiles of `tile` pixels, pitch apart, the first at origin.
struct Axis {
    int origin = 0;
    int pitch = 0;
    int count = 0;
    long cost = 0;
};

// The tiles along an axis of length pixels that hold every run, each run inside one tile (a run
// may cross tiles only in a picture made of whole tiles); among those that do, the one whose
// margins are most like its gutter. Blank tiles at either end are added where a gutter's margin
// stays.
std::optional<Axis> fitAxis(const std::vector<Run>& runs, int length, int tile) {
    const int first = runs.front().begin;
    const int last = runs.back().end;
    std::optional<Axis> best;
    const auto consider = [&](int origin, int pitch) {
        const int lastTile = (last - 1 - origin) / pitch;
        if (origin + lastTile * pitch + tile > length) {
            return;
        }
        Axis axis{origin, pitch, lastTile + 1, 0};
        const int gutter = pitch - tile;
        int right = length - (origin + lastTile * pitch + tile);
        while (axis.origin - pitch >= gutter && axis.count > 1) {
            axis.origin -= pitch;
            ++axis.count;
        }
        while (right - pitch >= gutter && axis.count > 1) {
            right -= pitch;
            ++axis.count;
        }
        const int left = axis.origin;
        axis.cost = std::abs(left - right) +
                    (axis.count > 1 ? std::abs(left - gutter) + std::abs(right - gutter) : 0);
        if (!best || axis.cost < best->cost) {
            best = axis;
        }
    };
    if (last - first <= tile) {
        // One tile holds it all: placed as evenly as the picture allows.
        for (int origin = std::max(0, last - tile); origin <= std::min(first, length - tile);
             ++origin) {
            consider(origin, tile);
        }
        return best;
    }
    std::vector<int> alive;
    for (int pitch = tile; pitch <= last - first; ++pitch) {
        alive.clear();
        for (int origin = std::max(0, runs.front().end - tile); origin <= first; ++origin) {
            alive.push_back(origin);
        }
        for (std::size_t r = 1; r < runs.size() && !alive.empty(); ++r) {
            const Run& run = runs[r];
            std::erase_if(alive, [&](int origin) {
                return (run.begin - origin) % pitch + (run.end - run.begin) > tile;
            });
        }
        for (const int origin : alive) {
            consider(origin, pitch);
        }
    }
    // Icons side by side without gutters or margins may touch across their edges; such a
    // picture is taken for a grid only when no other fits and it is made of whole tiles, or any
    // drawing would be one.
    if (!best && length % tile == 0) {
        consider(first / tile * tile, tile);
    }
    return best;
}

// The icons of the grid at one scale; empty when its blocks are not of one colour each.
std::optional<SheetGrid::Found> readTiles(const Ink& ink, const Axis& across, const Axis& down,
                                          int scale) {
    SheetGrid::Found found;
    found.columns = across.count;
    found.rows = down.count;
    found.scale = scale;
    int blanks = 0;
    for (int row = 0; row < down.count; ++row) {
        for (int column = 0; column < across.count; ++column) {
            const int left = across.origin + column * across.pitch;
            const int top = down.origin + row * down.pitch;
            IconBitmap bitmap{};
            bool inked = false;
            for (int y = 0; y < kIconSide; ++y) {
                for (int x = 0; x < kIconSide; ++x) {
                    const bool black = ink.at(left + x * scale, top + y * scale);
                    for (int by = 0; by < scale; ++by) {
                        for (int bx = 0; bx < scale; ++bx) {
                            if (ink.at(left + x * scale + bx, top + y * scale + by) != black) {
                                return std::nullopt;
                            }
                        }
                    }
                    if (black) {
                        inked = true;
                        bitmap[static_cast<std::size_t>(y) * kIconBytesPerRow +
                               static_cast<std::size_t>(x / 8)] |=
                            static_cast<std::uint8_t>(0x80 >> (x % 8));
                    }
                }
            }
            if (inked) {
                found.blanksSkipped += blanks;
                blanks = 0;
                found.icons.push_back(bitmap);
            } else {
                ++blanks;
            }
        }
    }
    return found;
}

} // namespace

Result<SheetGrid::Found> SheetGrid::find(const QImage& picture) {
    const Ink ink = inkOf(picture);
    std::vector<bool> columns(static_cast<std::size_t>(ink.width), false);
    std::vector<bool> rows(static_cast<std::size_t>(ink.height), false);
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            if (ink.at(x, y)) {
                columns[static_cast<std::size_t>(x)] = true;
                rows[static_cast<std::size_t>(y)] = true;
            }
        }
    }
    const std::vector<Run> across = runsOf(columns);
    const std::vector<Run> down = runsOf(rows);
    if (across.empty()) {
        return failure("is blank: it holds no icons", FailureKind::NoIconGrid);
    }
    const int divisor = inkRunDivisor(ink);
    const int largest = std::min({divisor, ink.width / kIconSide, ink.height / kIconSide});
    for (int scale = largest; scale >= 1; --scale) {
        if (divisor % scale != 0) {
            continue;
        }
        const int tile = kIconSide * scale;
        const std::optional<Axis> x = fitAxis(across, ink.width, tile);
        const std::optional<Axis> y = x ? fitAxis(down, ink.height, tile) : std::nullopt;
        if (!x || !y) {
            continue;
        }
        if (std::optional<Found> found = readTiles(ink, *x, *y, scale)) {
            return std::move(*found);
        }
    }
    const auto widest = [](const std::vector<Run>& runs) {
        int most = 0;
        for (const Run& run : runs) {
            most = std::max(most, run.end - run.begin);
        }
        return most;
    };
    const int wide = widest(across);
    const int high = widest(down);
    if (wide > kIconSide || high > kIconSide) {
        return failure("holds no grid of 22 x 22 icons: its drawings are up to " +
                           std::to_string(wide) + " x " + std::to_string(high) + " pixels",
                       FailureKind::NoIconGrid);
    }
    return failure("holds no grid of 22 x 22 icons", FailureKind::NoIconGrid);
}

Result<SheetGrid::Found> SheetGrid::read(const std::string& path, const FileSystem* files) {
    const Result<Picture> picture = PictureReader(files).read(path);
    if (!picture) {
        return picture.failure();
    }
    const Result<QImage> image = picture->decode();
    if (!image) {
        return image.failure();
    }
    return find(*image);
}

std::string SheetGrid::summary(const Found& found) {
    const auto counted = [](int n, const char* one, const char* many) {
        return std::to_string(n) + ' ' + (n == 1 ? one : many);
    };
    std::string text = counted(static_cast<int>(found.icons.size()), "icon", "icons") + " in " +
                       counted(found.columns, "column", "columns") + " and " +
                       counted(found.rows, "row", "rows");
    if (found.scale > 1) {
        text += " at scale " + std::to_string(found.scale);
    }
    if (found.blanksSkipped > 0) {
        text += "; " + counted(found.blanksSkipped, "blank tile", "blank tiles") + " skipped";
    }
    return text;
}
