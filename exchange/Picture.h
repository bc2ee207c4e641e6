#pragma once

#include "Result.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class QSvgRenderer;

// A picture file that PictureReader has read and checked, decoded only as far as each use needs.
// Copies share the bytes and the SVG document. Errors are predicates to put behind the file's
// name, with their kind: NotAPicture ("is not a picture that can be read"), TooManyPixels ("is
// too large to decode (W x H)").
class Picture {
public:
    // The picture's own size: an SVG's nominal size.
    QSize size() const { return size_; }
    // The shape it is scaled by: an SVG's view box (its nominal size without one), else size().
    QSizeF shape() const { return shape_; }
    bool isSvg() const { return svg_ != nullptr; }
    // The raster format Qt decodes it with ("png", "jpeg", ...); "svg" for an SVG.
    QByteArray format() const { return format_; }

    // A raster picture decoded whole: at its size, or at scaledSize when the format can decode a
    // reduced picture for less (JPEG's 1/2, 1/4, 1/8), which the caller asks only then.
    Result<QImage> decode(QSize scaledSize = {}) const;
    // The part rect of the picture at its own size (an SVG drawn at its nominal size), transparent
    // where the picture is.
    Result<QImage> region(QRect rect) const;
    // An SVG drawn whole into bounds, which may reach far past the painter's device.
    void render(QPainter& painter, const QRectF& bounds) const;
    // Whether a raster decoder can clip or scale while it decodes (JPEG), so that asking for
    // less costs less.
    bool decodesReduced() const;

    // Whether decoding a picture of this size, at four bytes a pixel, stays within Qt's limit.
    static bool fitsDecodeLimit(QSize size);

private:
    friend class PictureReader;

    // A raster picture's file, as read: shared by copies, and read by Qt in place.
    std::shared_ptr<const std::vector<std::uint8_t>> file_;
    QByteArray bytes() const;
    QByteArray format_;
    QSize size_;
    QSizeF shape_;
    std::shared_ptr<QSvgRenderer> svg_;
};
