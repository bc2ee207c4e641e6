#pragma once

#include <string_view>

// The two calculator families a database can be built for.
enum class TargetModel { Ti89, Ti92PlusV200 };

// Everything that differs between the two families, kept in one table so that no caller
// branches on the model itself.
struct TargetModelTraits {
    int commentLimit;          // characters a comment holds
    std::string_view typeText; // the family's name, as the summary's type field shows it
    std::string_view converterSwitch;
    std::string_view extension; // of the calculator file, with its dot
    // Another extension read as this family's (the Voyage 200's own ".v2y"); never written.
    std::string_view otherExtension;
};

const TargetModelTraits& traitsOf(TargetModel model);
