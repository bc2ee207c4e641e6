#pragma once

#include "CommandLine.h"

#include <QStringList>
#include <QTextStream>

// ksicons convert [--fit | --fill | --as-is] [--threshold N | --threshold auto]
// [--dither none|floyd-steinberg|atkinson|ordered] [--invert] [--force] PICTURE OUT: OUT, a
// 22 x 22 picture of only black and white pixels, made as the wizard's dialog makes it. OUT's
// extension says its format (.bmp, .png, .pbm); an existing OUT is replaced only with --force.
class ConvertCommand {
public:
    static const CommandLine::Definition& definition();
    static int run(const QStringList& arguments, QTextStream& out, QTextStream& err);
};
