#pragma once

#include "PlainBmp.h"
#include "Result.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

// What the commands on pictures need the image library for: create's pictures that are no plain
// BMP, convert, sheet and split. Qt Gui's libraries take longer to load than create and extract
// take over a few hundred plain BMPs, so the module of the commands on pictures
// (ksicons-pictures.so) keeps this in a module of its own, ksicons-images.so beside it, loaded the
// first time a command needs it (PictureImagesLoader.cpp); the tests link it in
// (PictureImages.cpp).
class PictureImages {
public:
    // An error, a sentence, when the module cannot be loaded or comes from another build.
    static Result<const struct ImagesModule*> get();
};

// What the module's one entry, ksicons_images_module(), returns; the build is read first, as
// for PicturesModule.
struct ImagesModule {
    const char* build;
    // The pure black pixels of the picture's top-left 22 x 22 as the canvas reads them, and
    // whether it already is an icon; empty when it is no picture that can be read.
    std::optional<PlainBmp::Icon> (*readPicture)(const QString& path);
    int (*convert)(const QStringList& arguments, QTextStream& out, QTextStream& err);
    // Icon sheets, drawn and read back.
    int (*sheet)(const QStringList& arguments, QTextStream& out, QTextStream& err);
    int (*split)(const QStringList& arguments, QTextStream& out, QTextStream& err);
};
