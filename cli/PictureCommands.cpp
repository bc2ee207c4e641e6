#include "PictureCommands.h"

#include "ConvertCommand.h"
#include "CreateCommand.h"
#include "ExtractCommand.h"

#include "Cli.h"
#include "PictureImages.h"
#include "QtStrings.h"

#include <array>

namespace {

// convert is all image work: it runs from the module that holds the image library.
int convert(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const Result<const ImagesModule*> images = PictureImages::get();
    if (!images) {
        err << Cli::kPrefix << toQString(images.error()) << '\n';
        return Cli::kFailed;
    }
    return (*images)->convert(arguments, out, err);
}

} // namespace

Result<std::span<const Command>> PictureCommands::get() {
    static constexpr std::array<Command, 3> kCommands{{
        {ExtractCommand::definition, ExtractCommand::run},
        {CreateCommand::definition, CreateCommand::run},
        {ConvertCommand::definition, convert},
    }};
    return std::span<const Command>(kCommands);
}
