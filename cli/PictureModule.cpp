// The entry of ksicons-pictures.so, the module the program loads for the commands on pictures
// (see PictureCommands.h).
#include "PictureCommands.h"

extern "C" __attribute__((visibility("default"))) const Command*
ksicons_picture_commands(std::size_t* count) {
    const std::span<const Command> commands = *PictureCommands::get();
    *count = commands.size();
    return commands.data();
}
