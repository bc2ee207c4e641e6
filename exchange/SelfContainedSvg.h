#pragma once

#include "Result.h"

#include <QByteArray>

#include <cstddef>
#include <functional>

// An SVG is drawn from its own bytes only. Qt's renderer opens any file an <image> names (a FIFO
// hangs it, the SVG itself recurses until the stack overflows, a picture the user never named is
// drawn), so the text is rewritten before the renderer sees it: every reference that leaves the
// document is dropped, and only embedded pictures the caller accepts are kept.
namespace selfcontainedsvg {

// A compressed SVG is inflated up to this many bytes; one that inflates to more is refused before
// it is held. An icon's drawing needs far less.
constexpr std::size_t kMaxInflatedSize = 8 * 1024 * 1024;

// An SVG of more elements than this is refused before it is drawn: an icon's drawing needs a few
// thousand at most, and Qt's renderer spends seconds and gigabytes on a few hundred thousand.
constexpr int kMaxElements = 20000;

// Whether an embedded picture (the bytes of a data: URI) may be drawn: it must be a picture of a
// raster format within the reader's limits, never another SVG.
using EmbeddedCheck = std::function<bool(const QByteArray& bytes)>;

// The SVG text of bytes (inflated when gzip-compressed) with only what it holds itself:
// - an <image> keeps a data: picture that acceptEmbedded takes, rewritten in plain base64, and
//   nothing else (Qt opens "#name" there as a file name);
// - any other link (href, xlink:href, in any namespace) is kept only when it is "#id" of an
//   element of the document, and without its link an element that only draws what it links to
//   (<image>, <use>, <feImage>...) is left out;
// - CSS url(...) that is not "#fragment", and @import, become nothing;
// - the DTD, processing instructions (xml-stylesheet) and comments are left out.
// Errors: TooLarge when it inflates past kMaxInflatedSize or holds more than kMaxElements,
// NotAPicture when it is no XML.
Result<QByteArray> rewrite(const QByteArray& bytes, const EmbeddedCheck& acceptEmbedded);

// Whether bytes start as gzip does.
bool isCompressed(const QByteArray& bytes);

} // namespace selfcontainedsvg
