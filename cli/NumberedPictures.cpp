#include "NumberedPictures.h"

#include "Cli.h"
#include "FileIo.h"
#include "PlainBmp.h"
#include "QtStrings.h"

#include <cstdint>
#include <string>
#include <vector>

int NumberedPictures::write(const QString& dir, std::size_t count,
                            const std::function<const IconBitmap&(std::size_t)>& iconAt, bool force,
                            QTextStream& err) {
    const std::string path = toStdString(dir);
    const bool madeNow = !fileio::isTaken(path);
    if (const Status made = fileio::makeFolders(path); !made) {
        err << Cli::kPrefix << "cannot create the folder " << dir << ": " << toQString(made.error())
            << '\n';
        return Cli::kFailed;
    }
    const std::string folder = path.ends_with('/') ? path : path + '/';
    auto pathOf = [&folder](std::size_t number) {
        return folder + std::to_string(number) + ".bmp";
    };
    // Checked before anything is written, so that a refusal leaves no half-done folder. A folder
    // this run made holds nothing yet (and a file put there meanwhile is still kept, by the
    // rename).
    for (std::size_t number = 1; number <= count && !force && !madeNow; ++number) {
        if (fileio::isTaken(pathOf(number))) {
            err << Cli::kPrefix << Cli::existsWithoutForce(toQString(pathOf(number))) << '\n';
            return Cli::kFailed;
        }
    }
    std::vector<std::uint8_t> picture;
    const auto pictureAt = [&](std::size_t i) {
        picture = PlainBmp::write(iconAt(i));
        return fileio::FileToWrite{pathOf(i + 1), picture};
    };
    const Status written = fileio::writeFilesAtomically(
        count, pictureAt, force ? fileio::Existing::Replace : fileio::Existing::Keep);
    if (!written) {
        err << Cli::kPrefix << toQString(written.error()) << '\n';
        return Cli::kFailed;
    }
    return Cli::kOk;
}
