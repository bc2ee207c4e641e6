// How the commands on pictures find what needs the image library: in ksicons-images.so, in the
// folder ksicons-pictures.so was loaded from (see PictureImages.h).
#include "PictureImages.h"

#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

using Entry = const ImagesModule* (*)();

Result<const ImagesModule*> load() {
    Dl_info self{};
    if (dladdr(reinterpret_cast<const void*>(&load), &self) == 0 || self.dli_fname == nullptr) {
        return failure("cannot tell where the commands on pictures were loaded from");
    }
    const std::filesystem::path module =
        std::filesystem::path(self.dli_fname).parent_path() / KSICONS_IMAGES_MODULE;
    // Never closed: its code stays in use until the program ends.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return failure(std::string("cannot load the commands on pictures: ") + dlerror());
    }
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, "ksicons_images_module"));
    if (entry == nullptr) {
        return failure(module.string() + " does not hold the commands on pictures");
    }
    const ImagesModule* held = entry();
    const std::string_view build =
        held != nullptr && held->build != nullptr ? held->build : std::string_view();
    if (build != KSICONS_BUILD) {
        return failure(module.string() + " comes from another build of ksicons (" +
                       std::string(build) + "), not from this one (" KSICONS_BUILD ")");
    }
    return held;
}

} // namespace

Result<const ImagesModule*> PictureImages::get() {
    static const Result<const ImagesModule*> loaded = load();
    return loaded;
}
