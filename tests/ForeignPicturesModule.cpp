// Modules in the place of ksicons-pictures.so that the program must not use: with
// KSICONS_FOREIGN_BUILD, one of another build, whose commands are none; without it, a library
// that is no module of ours at all.
#include "PictureCommands.h"

#ifdef KSICONS_FOREIGN_BUILD
extern "C" __attribute__((visibility("default"))) const PicturesModule* ksicons_pictures_module() {
    static const PicturesModule module{KSICONS_FOREIGN_BUILD, nullptr, 0};
    return &module;
}
#else
extern "C" __attribute__((visibility("default"))) int another_library_entry() {
    return 0;
}
#endif
