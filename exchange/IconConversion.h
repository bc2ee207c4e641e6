#pragma once

#include "Picture.h"
#include "Result.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
#include <list>
#include <optional>
#include <span>
#include <string>
#include <vector>

class FileSystem;

// Making a 22 x 22 black-and-white icon out of any picture: turning and flipping, framing, scaling
// by area averaging (only the part of the picture that is used is read, and nothing larger than
// the icon is made), then a tone step (a reading, brightness and contrast, a threshold or tone,
// dithering, invert). The slow part, decoding
// and scaling, happens once per picture and framing; every tone choice then works on 484 levels,
// which keeps a dialog's controls instant. The dialog and `ksicons convert` share this code.
//
// For a dialog: load a PictureSource once (off the GUI thread), then on each change of a control
// call toneIcon(source.levels(options), options): levels() scales only when the framing changed
// (about a millisecond), toneIcon() takes microseconds. candidates() gives the gallery from the
// same levels. usedPart() says where the Fill crop frame stands on the picture.
namespace iconconversion {

enum class Framing {
    Fit,  // the whole picture scaled into 22 x 22, centred, aspect kept; the rest background
    Fill, // scaled to cover 22 x 22, the overflow cropped: Options::crop says which part shows
    AsIs, // 22 x 22 of the picture at its own size: Options::anchor says which
};

enum class Dither { None, FloydSteinberg, Atkinson, Ordered };

// How the picture's levels become black and white.
enum class Reading {
    // Each icon pixel is the mean grey of what it covers, then a threshold (Otsu's by default)
    // or dithering: photographs, filled shapes.
    Photo,
    // Each icon pixel is black when enough of what it covers is ink (the dark side of the
    // picture's own Otsu split, or the light side when inverted), enough being a little under
    // what a line one pixel of the picture wide leaves in it: a one-pixel outline stays a
    // connected outline however much the picture shrinks. Dithering does not apply.
    LineArt,
};

// Where As is takes its 22 x 22.
enum class Anchor {
    TopLeft, // the corner, as the calculator reads a picture as it is
    Centre,  // the middle of the picture, in the middle of the icon
};

// Which part of the picture Fill shows: a square of the picture (the icon's shape), its side
// the picture's short side divided by zoom, around centre; kept inside the picture.
struct Crop {
    double zoom = 1.0;        // 1 (the largest square) or more
    QPointF centre{0.5, 0.5}; // in fractions of the picture's width and height
    bool operator==(const Crop&) const = default;
};

struct Options {
    // The four choices every caller makes; the rest keep their defaults until set.
    Options(Framing framingChosen = Framing::Fit, std::optional<int> thresholdChosen = {},
            Dither ditherChosen = Dither::None, bool invertChosen = false)
        : framing(framingChosen), threshold(thresholdChosen), dither(ditherChosen),
          invert(invertChosen) {}

    Framing framing = Framing::Fit;
    // Photo without dithering or with ordered dithering: a pixel turns black when its level is
    // below this (1 to 255: 1 keeps only pure black, as the canvas does). With Floyd-Steinberg or
    // Atkinson, which keep the picture's mean whatever the threshold, it is the tone: 128 leaves
    // the picture as it is, higher darkens it, lower lightens it. With line art it is the weight
    // of the lines: 128 the reading above, higher bolder, lower finer.
    // Empty: automatic (automaticThreshold() says what that stands for).
    std::optional<int> threshold;
    Dither dither = Dither::None;
    // Swaps dark and light, after the automatic choice below; the background (transparency,
    // the letterbox) stays white.
    bool invert = false;
    // A picture that is light on dark (its border mostly dark, and dark the larger part of it,
    // as a white logo on black) is read the other way round, so that its subject comes out black
    // on white. The companion turns this off for a threshold given by number.
    bool autoInvert = true;
    Reading reading = Reading::Photo;
    Crop crop;                       // Fill only
    Anchor anchor = Anchor::TopLeft; // AsIs only
    // Photo only, before the threshold or dithering: added to each level (-128 to 128), then the
    // levels spread around the middle grey by 2 to the power contrast / 20 (-100 to 100).
    int brightness = 0;
    int contrast = 0;
    // The picture turned clockwise by this many quarter turns (0 to 3), then flipped left to
    // right, before it is framed: the crop and the anchor are the turned picture's.
    int quarterTurns = 0;
    bool mirrored = false;

    bool operator==(const Options&) const = default;
};

constexpr int kPixels = 22 * 22;

// The picture framed and scaled to 22 x 22, before any tone choice.
struct GreyLevels {
    // Row by row: the picture's grey premultiplied by its coverage (0 black to 255 white), and
    // the coverage itself (0 where the picture is transparent, 255 where opaque).
    std::array<std::uint8_t, kPixels> grey{};
    std::array<std::uint8_t, kPixels> coverage{};
    // For line art: the share of each pixel that dark ink covers, and light ink (the ink of the
    // reading inverted), 0 to 255.
    std::array<std::uint8_t, kPixels> darkInk{};
    std::array<std::uint8_t, kPixels> lightInk{};
    // The ink share from which a pixel is part of a line, at the line weight 128.
    double lineShare = 127.5;
    // The pixels the picture covers; the rest is background, whatever the tone.
    QRect frame;
    // The whole picture is light on dark (see Options::autoInvert).
    bool lightOnDark = false;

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

    // The grey levels for the framing of options (framing, crop, anchor; the tone choices do not
    // matter); computed on first use, then kept for the last few framings (six).
    const GreyLevels& levels(const Options& options);
    const GreyLevels& levels(Framing framing);

    // The part of the picture the icon shows under options' framing, in fractions of the
    // turned picture's width and height (0 to 1): the whole picture for Fit, the crop square for
    // Fill, at most 22 x 22 of its pixels for As is.
    QRectF usedPart(const Options& options) const;

    // A picture of the source (its thumbnail) turned and flipped as options say.
    static QImage oriented(const QImage& picture, const Options& options);

private:
    PictureSource() = default;
    // Keeps a decoded raster picture: topLeft is its corner at natural size when image is a
    // reduced decode, null when image is the whole picture.
    void keep(QImage image, QSize full, const QImage& topLeft);
    GreyLevels compute(const Options& framing);
    // The middle of the picture at its own size, for As is centred; decoded on first use.
    const QImage& middle();
    // A part of the unturned picture at its own size, premultiplied.
    QImage naturalPart(const QRect& part);
    // The working picture and its ink turned as framing says; kept for the last turn asked.
    void orient(const Options& framing);

    QSize size_;
    // Raster pictures: the whole picture, area-averaged down to a working size when it is much
    // larger than an icon, and its top-left 22 x 22 at natural size, both premultiplied.
    QImage reduced_;
    QImage topLeft_;
    QImage middle_;
    // The ink of the working picture, averaged as the picture was: red the dark ink, green the
    // light ink, each pixel's share in the picture at its own size.
    QImage ink_;
    double inkResolution_ = 1; // decoded pixels per pixel of the picture (a JPEG's reduction)
    // reduced_ and ink_ turned for orientedTurns_ and orientedMirror_.
    QImage orientedReduced_;
    QImage orientedInk_;
    int orientedTurns_ = 0;
    bool orientedMirror_ = false;
    // The picture's own Otsu splits (over white, and inverted), which tell ink from paper.
    int darkSplit_ = 128;
    int lightSplit_ = 128;
    bool lightOnDark_ = false;
    Picture picture_; // the file as read; an SVG is drawn from it

    struct Kept {
        Options framing;
        GreyLevels levels;
    };
    // Most recent last; a list, so that a reference levels() gave stays valid until its framing
    // is dropped, after kKeptFramings others.
    std::list<Kept> kept_;
};

// Whether the reading inverts the picture: invert, swapped when the automatic choice finds the
// picture light on dark.
bool inverts(const GreyLevels& levels, const Options& options);

// What an empty threshold stands for with these options: Otsu's level for a photo reading
// without dithering or with ordered dithering, 128 (the picture's own tone, or the plain line
// weight) otherwise.
int automaticThreshold(const GreyLevels& levels, const Options& options);

// Otsu's method over the levels inside the frame: the first level of the light class, so that
// levels below it turn black. 128 for a picture of a single level.
int otsuThreshold(const GreyLevels& levels, bool invert);
// The same method over any histogram of levels 0 to 255, as a whole picture's.
int otsuThreshold(std::span<const double, 256> histogram);

// The tone step: a 22 x 22 picture of only pure black and pure white pixels.
QImage toneIcon(const GreyLevels& levels, const Options& options);

// One reading of a picture, for a gallery to offer.
struct Candidate {
    // "photo", "line-art", "inverted", "dithered", "atkinson": a name for files and for a window
    // to put in its own words.
    std::string name;
    // Its place in the whole gallery, 1 to 5, kept when readings before it are left out.
    int number = 0;
    // What makes it: picked, these are the controls' settings, and toneIcon() of the same levels
    // with them gives the same icon.
    Options options;
    QImage icon;
    // How much of the picture the icon keeps, 0 to 1: keptEdges().
    double kept = 0;
};

// The gallery: up to five readings of the picture in the framing of `framing` (its framing, crop,
// anchor, turn and autoInvert), all from the same levels: photo (Otsu's threshold), line art, the
// photo inverted, Floyd-Steinberg dithering, and Atkinson dithering, which passes on only three
// quarters of the error (light and dark parts stay plain). A reading that leaves the icon
// blank or all black (see isBlankOrFull) is made again with the picture's levels spread over
// the whole range by brightness and contrast; still so, it is left out. Always in this order.
std::vector<Candidate> candidates(PictureSource& source, const Options& framing);

// The candidate that keeps most of the picture, the first of those that keep nearly as much
// (within 0.03); 0 for none.
std::size_t bestCandidate(const std::vector<Candidate>& gallery);

// How well the icon's edges (neighbours of different colours) match the picture's (neighbouring
// levels that differ, a difference of 32 levels or more counting fully), both neighbours inside
// the picture: the F-measure of the picture's edges kept and the icon's edges that are the
// picture's. 0 when either has none.
double keptEdges(const GreyLevels& levels, const QImage& icon);

// Whether under one pixel in a hundred of the picture's part of the icon is black, or white:
// an icon that shows nothing of the picture.
bool isBlankOrFull(const GreyLevels& levels, const QImage& icon);

// Brightness and contrast that spread the levels the reading sees in the frame (after invert)
// over the whole range, on options; nothing when the picture has a single level, or its levels
// already span the range.
std::optional<Options> stretched(const GreyLevels& levels, const Options& options);

// The whole conversion of a file, for the companion.
Result<QImage> convertPictureFile(const std::string& path, const Options& options,
                                  const FileSystem* files = nullptr);

// Whether a picture already is an icon, so that the canvas reads what one sees: at most 22 x 22,
// only pure black and pure white pixels, transparent ones counting as white.
bool isBlackAndWhiteIcon(const QImage& picture);
// The same for a file, which is decoded only when its size allows; errors as load's.
Result<bool> isBlackAndWhiteIconFile(const std::string& path, const FileSystem* files = nullptr);

} // namespace iconconversion
