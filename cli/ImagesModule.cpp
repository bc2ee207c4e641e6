// The entry of ksicons-images.so, the module the commands on pictures load for what needs the
// image library (see PictureImages.h).
#include "PictureImages.h"
#include "TemporaryFiles.h"

extern "C" __attribute__((visibility("default"))) const ImagesModule* ksicons_images_module() {
    static const ImagesModule module = [] {
        // convert, sheet and split write through this module's own copy of the file writers.
        TemporaryFiles::removeOnSignals();
        const ImagesModule* own = *PictureImages::get();
        return ImagesModule{KSICONS_BUILD, own->readPicture, own->convert, own->sheet, own->split};
    }();
    return &module;
}
