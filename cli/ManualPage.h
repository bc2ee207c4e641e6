#pragma once

#include "Command.h"
#include "Result.h"

#include <QString>

#include <vector>

// The companion's man page: a hand-written template whose synopsis, commands and options are
// made from the commands' definitions, so that a command added to the companion is in the
// manual without a word here.
//
// In the template, a line ".\" @synopsis", ".\" @commands" or ".\" @options" stands for that
// part. A block from ".\" @command NAME" or ".\" @option NAME" to ".\" @end" is the
// hand-written text of that command or option, put in its place; one without such a block gets
// its help text.
class ManualPage {
public:
    // The page; an error, a sentence, when a block names a command or option that is not there.
    static Result<QString> make(const QString& pageTemplate, const std::vector<Command>& commands);

    // Text as roff reads it literally.
    static QString escaped(const QString& text);
    // A synopsis in roff: options and fixed words bold, what the user names italic.
    static QString synopsis(const QString& text);
};
