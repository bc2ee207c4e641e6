#pragma once

#include <QString>

#include <optional>
#include <string>

// Names and comments are bytes in the calculator's own character set, which the shell shows
// on the calculator; on screen they appear through this table.
class CalcCharset {
public:
    static QString toText(const std::string& bytes);
    // Empty when a character has no byte in the calculator's set.
    static std::optional<std::string> toBytes(const QString& text);
    // The icon name a picture file gives: its base name, without the characters the calculator
    // lacks, cut to the 8 bytes a name holds.
    static std::string nameOfFile(const QString& path);
};
