#pragma once

#include "CommandLine.h"

#include <QStringList>
#include <QTextStream>

// ksicons convert [--fit | --fill | --as-is] [--threshold N | --threshold auto] [--line-art]
// [--dither none|floyd-steinberg|atkinson|ordered] [--invert] [--no-auto-invert] [--force]
// PICTURE OUT: OUT, a 22 x 22 picture of only black and white pixels, made as the wizard's
// dialog makes it. OUT's extension says its format (.bmp, .png, .pbm); an existing OUT is
// replaced only with --force. With --candidates DIR instead of OUT: the dialog's gallery of
// readings, as DIR/1-photo.png, DIR/2-line-art.png...
class ConvertCommand {
public:
    static const CommandLine::Definition& definition();
    static int run(const QStringList& arguments, QTextStream& out, QTextStream& err);
};
