/*
 * Lists the five picture commands, in usage order, as a fixed array. extract and create run
 * directly. convert, sheet and split go through inImages, which first fetches the image module and
 * reports a failure to get it as a failed run. get in this file always succeeds.
 */
#include "PictureCommands.h"

#include "ConvertCommand.h"
#include "CreateCommand.h"
#include "ExtractCommand.h"
#include "SheetCommand.h"
#include "SplitCommand.h"

#include "Cli.h"
#include "PictureImages.h"
#include "QtStrings.h"

#include <array>

namespace {

// convert, sheet and split are all image work: they run from the module that holds the image
// library.
template <auto ImagesModule::*command>
int inImages(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const Result<const ImagesModule*> images = PictureImages::get();
    if (!images) {
        err << Cli::kPrefix << toQString(images.error()) << '\n';
        return Cli::kFailed;
    }
    // Calls the module's function pointer chosen by the template argument, such as
    // &ImagesModule::sheet, passing the same arguments and streams.
    return ((*images)->*command)(arguments, out, err);
}

} // namespace

Result<std::span<const Command>> PictureCommands::get() {
    static constexpr std::array<Command, 5> kCommands{{
        {ExtractCommand::definition, ExtractCommand::run},
        {CreateCommand::definition, CreateCommand::run},
        {ConvertCommand::definition, inImages<&ImagesModule::convert>},
        {SheetCommand::definition, inImages<&ImagesModule::sheet>},
        {SplitCommand::definition, inImages<&ImagesModule::split>},
    }};
    return std::span<const Command>(kCommands);
}
