#include "PictureCommands.h"

#include "ConvertCommand.h"
#include "CreateCommand.h"
#include "ExtractCommand.h"
#include "ListCommand.h"

#include <array>

Result<std::span<const Command>> PictureCommands::get() {
    static constexpr std::array<Command, 4> kCommands{{
        {ListCommand::definition, ListCommand::run},
        {ExtractCommand::definition, ExtractCommand::run},
        {CreateCommand::definition, CreateCommand::run},
        {ConvertCommand::definition, ConvertCommand::run},
    }};
    return std::span<const Command>(kCommands);
}
