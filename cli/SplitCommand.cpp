#include "SplitCommand.h"

#include "Cli.h"
#include "FileIo.h"
#include "PlainBmp.h"
#include "QtStrings.h"
#include "QuietStderr.h"
#include "SheetGrid.h"

int SplitCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    CommandLine line(definition());
    if (!line.parse(arguments)) {
        return Cli::kUsage; // Cli said what is wrong before running it
    }
    const QStringList& operands = line.operands();
    const bool force = line.isSet(QStringLiteral("force"));
    const Result<SheetGrid::Found> found = [&] {
        const QuietStderr quiet;
        return SheetGrid::read(toStdString(operands[0]));
    }();
    if (!found) {
        err << Cli::kPrefix << operands[0] << ' ' << toQString(found.error()) << '\n';
        return Cli::kFailed;
    }
    // As extract writes its pictures: every name checked before any file is written, then all
    // written together, each picture made as its file is written.
    const std::string dir = toStdString(operands[1]);
    const bool madeNow = !fileio::isTaken(dir);
    if (const Status made = fileio::makeFolders(dir); !made) {
        err << Cli::kPrefix << "cannot create the folder " << operands[1] << ": "
            << toQString(made.error()) << '\n';
        return Cli::kFailed;
    }
    const std::size_t count = found->icons.size();
    const std::string folder = dir.ends_with('/') ? dir : dir + '/';
    auto pathOf = [&folder](std::size_t number) {
        return folder + std::to_string(number) + ".bmp";
    };
    for (std::size_t number = 1; number <= count && !force && !madeNow; ++number) {
        if (fileio::isTaken(pathOf(number))) {
            err << Cli::kPrefix << Cli::existsWithoutForce(toQString(pathOf(number))) << '\n';
            return Cli::kFailed;
        }
    }
    std::vector<std::uint8_t> picture;
    const auto pictureAt = [&](std::size_t i) {
        picture = PlainBmp::write(found->icons[i]);
        return fileio::FileToWrite{pathOf(i + 1), picture};
    };
    const Status written = fileio::writeFilesAtomically(
        count, pictureAt, force ? fileio::Existing::Replace : fileio::Existing::Keep);
    if (!written) {
        err << Cli::kPrefix << toQString(written.error()) << '\n';
        return Cli::kFailed;
    }
    out << toQString(SheetGrid::summary(*found)) << '\n';
    return Cli::kOk;
}
