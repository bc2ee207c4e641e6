// The command line of convert, apart from what runs it: the usage and the help list it without
// loading the image library (see PictureImages.h).
#include "ConvertCommand.h"

// Builds the definition once and hands out the same object, so the usage and the help can list
// convert without running it or loading the image library.
const CommandLine::Definition& ConvertCommand::definition() {
    // A function-local static, made on the first call only; the continuation lines of the synopsis
    // are indented so they sit under its first line. The two numbers 1 and 2 match the two forms:
    // PICTURE alone with --candidates, PICTURE and OUT otherwise. threshold and dither carry the
    // defaults auto and none, so their values read as those when the option is absent. dither is
    // held to its four names, while candidates takes any value but is completed as a folder.
    static const CommandLine::Definition convert{
        QStringLiteral("convert"),
        QStringLiteral("[--fit | --fill | --as-is] [--threshold N | --threshold auto]\n"
                       "               [--line-art] "
                       "[--dither none|floyd-steinberg|atkinson|ordered] [--invert]\n"
                       "               [--no-auto-invert] [--force] PICTURE OUT\n"
                       "       ksicons convert --candidates DIR [--fit | --fill | --as-is] "
                       "[--no-auto-invert]\n"
                       "               [--force] PICTURE"),
        QStringLiteral("makes OUT (.bmp, .png or .pbm) a 22 x 22 black-and-white icon of "
                       "PICTURE;\nan existing OUT is replaced only with --force"),
        {QCommandLineOption(QStringLiteral("fit"),
                            QStringLiteral("scales the whole picture in (the default)")),
         QCommandLineOption(QStringLiteral("fill"), QStringLiteral("scales it to cover the icon")),
         QCommandLineOption(QStringLiteral("as-is"), QStringLiteral("keeps the top-left 22 x 22")),
         QCommandLineOption(QStringLiteral("threshold"),
                            QStringLiteral("black below N (0-255), or chosen by Otsu's method\n"
                                           "(auto, the default); with floyd-steinberg or\n"
                                           "atkinson the tone (128 as it is, higher darker),\n"
                                           "with --line-art the line weight (128, higher bolder)"),
                            QStringLiteral("N|auto"), QStringLiteral("auto")),
         QCommandLineOption(QStringLiteral("line-art"),
                            QStringLiteral("keeps thin lines: black where enough of a pixel\n"
                                           "is ink, so that a one-pixel outline stays whole")),
         QCommandLineOption(QStringLiteral("dither"),
                            QStringLiteral("none (the default), "
                                           "floyd-steinberg,\n"
                                           "atkinson or ordered"),
                            QStringLiteral("KIND"), QStringLiteral("none")),
         QCommandLineOption(QStringLiteral("invert"), QStringLiteral("swaps black and white")),
         QCommandLineOption(QStringLiteral("no-auto-invert"),
                            QStringLiteral("reads a light picture on a dark background as it\n"
                                           "is; by default, with --threshold auto, its light\n"
                                           "subject comes out black on white")),
         QCommandLineOption(QStringLiteral("candidates"),
                            QStringLiteral("writes the icon dialog's readings instead, as\n"
                                           "DIR/1-photo.png, DIR/2-line-art.png, ..."),
                            QStringLiteral("DIR")),
         QCommandLineOption(QStringLiteral("force"), QStringLiteral("replaces an existing OUT"))},
        1,
        2,
        {{QStringLiteral("PICTURE"), CommandLine::Files::Picture},
         {QStringLiteral("OUT"), CommandLine::Files::Picture}},
        {{QStringLiteral("dither"),
          {QStringLiteral("none"), QStringLiteral("floyd-steinberg"), QStringLiteral("atkinson"),
           QStringLiteral("ordered")}},
         {QStringLiteral("candidates"), {}, CommandLine::Files::Folder}}};
    // The same object on every call, so a caller may keep the reference for as long as the program
    // runs.
    return convert;
}
