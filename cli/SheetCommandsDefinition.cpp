// The command lines of sheet and split, apart from what runs them: the usage and the help list
// them without loading the image library (see PictureImages.h).
#include "SheetCommand.h"
#include "SplitCommand.h"

// Built once, on first use. The defaults 1 and 16 are kept as text and checked later by countOf.
// There are exactly two operands: FILE completes calculator files and OUT completes pictures.
const CommandLine::Definition& SheetCommand::definition() {
    static const CommandLine::Definition sheet{
        QStringLiteral("sheet"),
        QStringLiteral("[--scale N] [--columns N] [--labels] [--force] FILE OUT"),
        QStringLiteral("draws every icon of FILE in one picture, OUT (.png, .bmp or .pbm), in\n"
                       "the database's order, left to right and top to bottom; split reads\n"
                       "a sheet without labels back exactly"),
        {QCommandLineOption(QStringLiteral("scale"),
                            QStringLiteral("draws each icon N times its size (1 to 16; 1 by\n"
                                           "default)"),
                            QStringLiteral("N"), QStringLiteral("1")),
         QCommandLineOption(QStringLiteral("columns"),
                            QStringLiteral("icons in a row (16 by default)"), QStringLiteral("N"),
                            QStringLiteral("16")),
         QCommandLineOption(QStringLiteral("labels"),
                            QStringLiteral("writes each icon's name below it")),
         QCommandLineOption(QStringLiteral("force"), QStringLiteral("replaces an existing OUT"))},
        2,
        2,
        {{QStringLiteral("FILE"), CommandLine::Files::Calculator},
         {QStringLiteral("OUT"), CommandLine::Files::Picture}}};
    // Returns the same object on every call, so the usage, the help and the shell scripts all read
    // one definition.
    return sheet;
}

// Takes only --force, with two operands: a picture and a folder. There are no value completion
// words here, unlike the link commands.
const CommandLine::Definition& SplitCommand::definition() {
    static const CommandLine::Definition split{
        QStringLiteral("split"),
        QStringLiteral("[--force] SHEET DIR"),
        QStringLiteral("finds the grid of 22 x 22 icons on the picture SHEET and writes them\n"
                       "as DIR/1.bmp, DIR/2.bmp, ... in reading order, blank tiles skipped"),
        {QCommandLineOption(QStringLiteral("force"),
                            QStringLiteral("replaces pictures that are there"))},
        2,
        2,
        {{QStringLiteral("SHEET"), CommandLine::Files::Picture},
         {QStringLiteral("DIR"), CommandLine::Files::Folder}}};
    // Returns the same static definition on every call.
    return split;
}
