/*
 * Copies every icon of a calculator file into a folder as numbered pictures. run parses the
 * arguments against definition(), reads FILE through ListCommand::readIcons, then gives
 * NumberedPictures::write the record count and a lookup from index to bitmap; that call does the
 * writing, reports its own failures to err and returns the exit status.
 */
#include "ExtractCommand.h"

#include "Cli.h"
#include "ListCommand.h"
#include "NumberedPictures.h"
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
    // The definition asks for exactly two operands, so once parse succeeds operands[0] is FILE and
    // operands[1] is DIR.
    const Result<IconFile> icons = ListCommand::readIcons(operands[0]);
    if (!icons) {
        err << Cli::kPrefix << toQString(icons.error()) << '\n';
        return Cli::kFailed;
    }
    // The lambda returns references into icons, which lives until run returns, so they hold for
    // the whole of the write.
    return NumberedPictures::write(
        operands[1], icons->records.size(),
        [&](std::size_t i) -> const IconBitmap& { return icons->records[i].bitmap; }, force, err);
}
