// The entry of ksicons-pictures.so, the module the program loads for the commands on pictures
// (see PictureCommands.h).
#include "PictureCommands.h"
#include "TemporaryFiles.h"

extern "C" __attribute__((visibility("default"))) const PicturesModule* ksicons_pictures_module() {
    static const PicturesModule module = [] {
        // extract and create write through this module's own copy of the file writers.
        TemporaryFiles::removeOnSignals();
        const std::span<const Command> commands = *PictureCommands::get();
        return PicturesModule{KSICONS_BUILD, commands.data(), commands.size()};
    }();
    return &module;
}
