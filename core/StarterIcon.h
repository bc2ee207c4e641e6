#pragma once

#include "IconBitmap.h"

#include <string>
#include <string_view>

// The first picture of an icon made for a program: the program name's initials in the pixel
// font, centred inside a one-pixel frame on the icon's edge, black on white. It tells the icons
// apart on the calculator until the user draws a better one.
class StarterIcon {
public:
    // The most initials the frame's 18 inner columns take in the font's widest glyphs.
    static constexpr int kMaxInitials = 3;

    // The initials of a name in the calculator's character set (its letters those of Latin-1):
    // the first character of each word, words being parted by _ and by the step from letters to
    // digits; a name of one word gives its first two characters. Only characters the pixel font
    // draws count, as capitals.
    static std::u32string initials(std::string_view calculatorName);

    // The icon for a name: the frame, and the initials centred in it.
    static IconBitmap forName(std::string_view calculatorName);
};
