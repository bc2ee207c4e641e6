#pragma once

#include <cstdint>
#include <string>

// One icon of a database. Names and comments are byte strings, one byte per character; turning
// them into text on screen is the window's business. The entry holds no pixels: iconFile names
// the picture file that does.
struct IconEntry {
    std::string name;
    std::string comment;
    std::string iconFile;
    std::uint16_t recordSize = 0; // bytes of the payload record after its size field

    bool operator==(const IconEntry&) const = default;
};

// Record size of an entry with this comment: header and bitmap (70 bytes, payload::kMinRecordSize),
// the comment, and one or two zero bytes so that every record has an even length.
std::uint16_t recordSizeFor(const std::string& comment);
