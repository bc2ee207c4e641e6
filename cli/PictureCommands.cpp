#include "PictureCommands.h"

#include "ConvertCommand.h"
#include "CreateCommand.h"
#include "ExtractCommand.h"

#include <array>

Result<std::span<const Command>> PictureCommands::get() {
    static constexpr std::array<Command, 3> kCommands{{
        {ExtractCommand::definition, ExtractCommand::run},
        {CreateCommand::definition, CreateCommand::run},
        {ConvertCommand::definition, ConvertCommand::run},
    }};
    return std::span<const Command>(kCommands);
}
