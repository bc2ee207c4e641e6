/*
 * Runs the split command: it parses the arguments, reads the sheet's icon grid with stderr
 * silenced, writes the found icons as numbered pictures, and prints a one-line summary only once
 * every icon has been written.
 */
#include "SplitCommand.h"

#include "Cli.h"
#include "NumberedPictures.h"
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
        // Silenced only while the sheet is read, so the error line below is still printed.
        const QuietStderr quiet;
        return SheetGrid::read(toStdString(operands[0]));
    }();
    if (!found) {
        err << Cli::kPrefix << operands[0] << ' ' << toQString(found.error()) << '\n';
        return Cli::kFailed;
    }
    // Any status other than kOk from writing the pictures becomes the command's status, and no
    // summary is printed.
    if (const int written = NumberedPictures::write(
            operands[1], found->icons.size(),
            [&](std::size_t i) -> const IconBitmap& { return found->icons[i]; }, force, err);
        written != Cli::kOk) {
        return written;
    }
    out << toQString(SheetGrid::summary(*found)) << '\n';
    return Cli::kOk;
}
