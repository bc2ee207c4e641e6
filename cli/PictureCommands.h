#pragma once

#include "Command.h"
#include "Result.h"

#include <span>

// The commands on pictures and files of icons: list, extract, create and convert. They need Qt
// Gui, whose libraries take longer to load than a small transfer takes, so the program keeps them
// in a module of their own (ksicons-pictures.so) and loads it only to run one of them or to print
// the usage (PictureCommandsLoader.cpp); the tests link them in (PictureCommands.cpp).
class PictureCommands {
public:
    // In the order the usage lists them; an error, a sentence, when the module cannot be loaded.
    static Result<std::span<const Command>> get();
};
