#pragma once

#include <string>

// Something the calculator's shell will make of an icon's name that the user may not expect.
// It carries the facts only: the window words it in its language, the companion in English.
struct NameWarning {
    enum class Kind {
        NoProgramName, // no program can have the name: the shell shows the icon for none
        SameName,      // another icon has the name as the calculator compares names
        LeftOut,       // a character typed has no place in the calculator's set: left out
    };
    Kind kind = Kind::NoProgramName;
    // SameName: the other icon's number (from 1) and its name as stored. The shell takes the
    // first of the two: the other one when its number is the smaller.
    int otherIcon = 0;
    std::string otherName;
    // LeftOut: the character left out.
    char32_t character = 0;

    bool operator==(const NameWarning&) const = default;
};
