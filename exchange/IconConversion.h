#pragma once

#include "Picture.h"
#include "Result.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <array>
#include <memory>
#include <optional>
#include <string>

class FileSystem;

// Making a 22 x 22 black-and-white icon out of any picture: framing, scaling by area averaging
// (only the part of the picture that is used is read, and nothing larger than the icon is made),
// then a tone step (threshold or Otsu, dithering, invert). The slow part, decoding and scaling,
// happens once per picture and framing; every tone choice then works on 484 grey levels, which
// keeps a dialog's controls instant. The dialog and `ksicons convert` share this code.
namespace iconconversion {

enum class Framing {
    Fit,  // the whole picture scaled into 22 x 22, centred, aspect kept; the rest background
    Fill, // scaled to cover 22 x 22, centred, the overflow cropped
    AsIs, // the top-left 22 x 22 at natural size, as the canvas has always read pictures
};

enum class Dither { None, FloydSteinberg, Atkinson, Ordered };

struct Options {
    Framing framing = Framing::Fit;
    // A pixel turns black when its grey level is below this (1 to 255: 1 keeps only pure black,
    // as the canvas does). Empty: chosen by Otsu's method on the picture's own grey levels.
    std::optional<int> threshold;
    Dither dither = Dither::None;
    // Dark turns light and light dark; the background (transparency, letterbox) stays white.
    bool invert = false;
};

constexpr int kPixels = 22 * 22;

// The picture framed and scaled to 22 x 22, before any tone choice.
struct GreyLevels {
    // Row by row: the picture's grey premultiplied by its coverage (0 black to 255 white), and
    // the coverage itself (0 where the picture is transparent, 255 where opaque).
    std::array<std::uint8_t, kPixels> grey{};
    std::array<std::uint8_t, kPixels> coverage{};
    // The pixels the picture covers; the rest is background, whatever the tone.
    QRect frame;

    // What the pixel looks like over white, 0 to 255, after invert when asked.
    int level(int index, bool invert) const {
        return invert ? 255 - grey[static_cast<std::size_t>(index)]
                      : grey[static_cast<std::size_t>(index)] + 255 -
                            coverage[static_cast<std::size_t>(index)];
    }
};

// A picture file decoded once, ready to be framed any way.
class PictureSource {
public:
    // Reads the file through PictureReader (from files, the real disk when none is given), whose
    // rules and errors are those of every picture. A large JPEG is decoded at a reduced size; an
    // SVG is rendered later, at the size each framing needs.
    static Result<PictureSource> load(const std::string& path, const FileSystem* files = nullptr);
    // A picture already in memory, as pasted from the clipboard.
    static PictureSource fromImage(const QImage& image);

    // The picture's own size (an SVG's nominal size).
    QSize size() const { return size_; }
    bool isSvg() const { return picture_.isSvg(); }

    // The whole picture to look at, fitted into box with its aspect kept: smoothed when it
    // shrinks, pixels kept square when it grows. Transparent where the picture is.
    QImage thumbnail(QSize box) const;

    // The grey levels for a framing; computed on first use, then kept.
    const GreyLevels& levels(Framing framing);

private:
    PictureSource() = default;
    // Keeps a decoded raster picture: topLeft is its corner at natural size when image is a
    // reduced decode, null when image is the whole picture.
    void keep(QImage image, QSize full, const QImage& topLeft);
    GreyLevels compute(Framing framing) const;

    QSize size_;
    // Raster pictures: the whole picture, area-averaged down to a working size when it is much
    // larger than an icon, and its top-left 22 x 22 at natural size, both premultiplied.
    QImage reduced_;
    QImage topLeft_;
    Picture picture_; // the file as read; an SVG is drawn from it

    std::array<std::optional<GreyLevels>, 3> cache_;
};

// Otsu's method over the levels inside the frame: the first level of the light class, so that
// levels below it turn black. 128 for a picture of a single level.
int otsuThreshold(const GreyLevels& levels, bool invert);

// The tone step: a 22 x 22 picture of only pure black and pure white pixels.
QImage toneIcon(const GreyLevels& levels, const Options& options);

// The whole conversion of a file, for the companion.
Result<QImage> convertPictureFile(const std::string& path, const Options& options,
                                  const FileSystem* files = nullptr);

// Whether a picture already is an icon, so that the canvas reads what one sees: at most 22 x 22,
// only pure black and pure white pixels, transparent ones counting as white.
bool isBlackAndWhiteIcon(const QImage& picture);
// The same for a file, which is decoded only when its size allows; errors as load's.
Result<bool> isBlackAndWhiteIconFile(const std::string& path, const FileSystem* files = nullptr);

} // namespace iconconversion
