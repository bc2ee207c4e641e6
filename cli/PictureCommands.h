#pragma once

#include "Command.h"
#include "Result.h"

#include <cstddef>
#include <span>

// The commands on pictures: extract, create, convert, sheet and split. The program keeps them in a
// module of their own (ksicons-pictures.so) and loads it only to run one of them or to print the
// usage (PictureCommandsLoader.cpp); the tests link them in (PictureCommands.cpp). What they need
// Qt Gui for lies in another module still (PictureImages.h). The module holds these commands alone:
// a wrong command line is a status, and the program prints the usage.
class PictureCommands {
public:
    // In the order the usage lists them; an error, a sentence, when the module cannot be loaded
    // or comes from another build.
    static Result<std::span<const Command>> get();
};

// What the module's one entry, ksicons_pictures_module(), returns. C++ types cross between the
// module and the program, so the program reads the build first (its place never changes) and
// uses nothing else of a module from another build.
struct PicturesModule {
    const char* build; // "VERSION ID": the release, and what the two share (see cli/CMakeLists.txt)
    const Command* commands;
    std::size_t count;
};
