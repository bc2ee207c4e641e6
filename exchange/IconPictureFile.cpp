#include "IconPictureFile.h"

#include "FileIo.h"
#include "IconBitmap.h"
#include "QImageIconCanvas.h"

#include <filesystem>
#include <regex>

namespace iconconversion {

namespace {

// Enough tries for any folder a user keeps; past that, something else is wrong.
constexpr int kMaxNumber = 9999;

} // namespace

Result<std::string> writeNewIconPicture(const std::string& folder, const std::string& stem,
                                        const QImage& icon) {
    QImageIconCanvas canvas;
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < std::min(kIconSide, argb.height()); ++y) {
        for (int x = 0; x < std::min(kIconSide, argb.width()); ++x) {
            if (argb.pixel(x, y) == qRgb(0, 0, 0)) {
                canvas.setBlack(x, y);
            }
        }
    }
    const QByteArray bytes = canvas.bmpBytes();
    const std::span data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                         static_cast<std::size_t>(bytes.size()));
    const std::filesystem::path dir(folder);
    std::string path;
    for (int n = 1; n <= kMaxNumber; ++n) {
        std::string name = stem;
        name += "-icon";
        if (n > 1) {
            name += '-';
            name += std::to_string(n);
        }
        name += ".bmp";
        path = (dir / name).string();
        if (fileio::isTaken(path)) {
            continue;
        }
        const Status written = fileio::writeFileAtomically(path, data, fileio::Existing::Keep,
                                                           fileio::Durability::Synced);
        if (written) {
            return path;
        }
        if (!fileio::isTaken(path)) { // not merely taken meanwhile
            return failure("Could not write " + path + ": " + written.error(),
                           FailureKind::Unwritable);
        }
    }
    return failure("Could not write " + path + ": every name is taken.", FailureKind::NoFreeName);
}

std::string iconStem(const std::string& path) {
    static const std::regex earlier("-icon(-[0-9]+)?$");
    const std::string stem = std::filesystem::path(path).stem().string();
    const std::string bare = std::regex_replace(stem, earlier, "");
    return bare.empty() ? stem : bare;
}

} // namespace iconconversion
