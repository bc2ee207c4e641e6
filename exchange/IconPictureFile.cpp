/*
 * Turns a toned icon into the bytes of a BMP through QImageIconCanvas. It then writes those bytes
 * into the scratch folder, either over a given path or under the first free numbered name.
 */
#include "IconPictureFile.h"

#include "FileIo.h"
#include "IconBitmap.h"
#include "QImageIconCanvas.h"
#include "ScratchFiles.h"

#include <filesystem>

namespace iconconversion {

namespace {

// Enough tries for any folder a user keeps; past that, something else is wrong.
constexpr int kMaxNumber = 9999;

} // namespace

QByteArray iconBmpBytes(const QImage& icon) {
    QImageIconCanvas canvas;
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    // Only the top-left kIconSide x kIconSide pixels are read. A pixel is set black only when it
    // equals opaque black after the ARGB32 conversion, so grey, transparent and semi-transparent
    // pixels stay white.
    for (int y = 0; y < std::min(kIconSide, argb.height()); ++y) {
        for (int x = 0; x < std::min(kIconSide, argb.width()); ++x) {
            if (argb.pixel(x, y) == qRgb(0, 0, 0)) {
                canvas.setBlack(x, y);
            }
        }
    }
    return canvas.bmpBytes();
}

Result<std::string> writeScratchIconPicture(const std::string& scratch, const QImage& icon,
                                            const std::string& replacing) {
    const QByteArray bytes = iconBmpBytes(icon);
    const std::span data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                         static_cast<std::size_t>(bytes.size()));
    // With a path to replace, that file is overwritten atomically and no free name is searched
    // for.
    if (!replacing.empty()) {
        const Status written = fileio::writeFileAtomically(
            replacing, data, fileio::Existing::Replace, fileio::Durability::Scratch);
        if (!written) {
            return failure("Could not write " + replacing + ": " + written.error(),
                           FailureKind::Unwritable);
        }
        return replacing;
    }
    const std::filesystem::path dir(scratch);
    std::string path;
    // Numbers are tried from 1 up and taken names are skipped. Existing::Keep makes the write
    // refuse to replace a file that appeared meanwhile.
    for (int n = 1; n <= kMaxNumber; ++n) {
        path = (dir / ScratchFiles::madePictureName(n)).string();
        if (fileio::isTaken(path)) {
            continue;
        }
        const Status written = fileio::writeFileAtomically(path, data, fileio::Existing::Keep,
                                                           fileio::Durability::Scratch);
        if (written) {
            return path;
        }
        // A write that failed on a name now taken means another writer got there first, so the
        // loop tries the next number.
        if (!fileio::isTaken(path)) { // not merely taken meanwhile
            return failure("Could not write " + path + ": " + written.error(),
                           FailureKind::Unwritable);
        }
    }
    // Once every number up to kMaxNumber is taken, the message names the last path tried.
    return failure("Could not write " + path + ": every name is taken.", FailureKind::NoFreeName);
}

} // namespace iconconversion
