#include "ExtractCommand.h"

#include "Cli.h"
#include "FileIo.h"
#include "ListCommand.h"
#include "PlainBmp.h"
#include "QtStrings.h"

const CommandLine::Definition& ExtractCommand::definition() {
    static const CommandLine::Definition extract{
        QStringLiteral("extract"),
        QStringLiteral("[--force] FILE DIR"),
        QStringLiteral("writes every icon as DIR/1.bmp, DIR/2.bmp, ...; an existing file is\n"
                       "replaced only with --force, and never written through a symlink"),
        {QCommandLineOption(QStringLiteral("force"),
                            QStringLiteral("replaces pictures that are there"))},
        2,
        2,
        {{QStringLiteral("FILE"), CommandLine::Files::Calculator},
         {QStringLiteral("DIR"), CommandLine::Files::Folder}}};
    return extract;
}

int ExtractCommand::run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    Q_UNUSED(out);
    CommandLine line(definition());
    if (!line.parse(arguments)) {
        return Cli::kUsage;
    }
    const QStringList& operands = line.operands();
    const bool force = line.isSet(QStringLiteral("force"));
    const Result<IconFile> icons = ListCommand::readIcons(operands[0]);
    if (!icons) {
        err << Cli::kPrefix << toQString(icons.error()) << '\n';
        return Cli::kFailed;
    }
    const std::string dir = toStdString(operands[1]);
    const bool madeNow = !fileio::isTaken(dir);
    if (const Status made = fileio::makeFolders(dir); !made) {
        err << Cli::kPrefix << "cannot create the folder " << operands[1] << ": "
            << toQString(made.error()) << '\n';
        return Cli::kFailed;
    }
    const std::size_t count = icons->records.size();
    const std::string folder = dir.ends_with('/') ? dir : dir + '/';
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
    // Each picture is made as its file is written, in one buffer: the batch needs the memory of
    // one picture, not of every one.
    std::vector<std::uint8_t> picture;
    const auto pictureAt = [&](std::size_t i) {
        picture = PlainBmp::write(icons->records[i].bitmap);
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
