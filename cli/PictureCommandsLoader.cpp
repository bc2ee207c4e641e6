// How the program itself finds the commands on pictures: in ksicons-pictures.so, beside it in
// its build folder, or in its library folder once installed (see PictureCommands.h).
#include "PictureCommands.h"

#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace {

using Entry = const PicturesModule* (*)();

Result<std::span<const Command>> load() {
    namespace fs = std::filesystem;
    std::error_code unknown;
    const fs::path self = fs::read_symlink("/proc/self/exe", unknown);
    if (unknown) {
        return failure("cannot tell where ksicons runs from: " + unknown.message());
    }
    fs::path module = self.parent_path() / KSICONS_PICTURES_MODULE;
    if (!fs::exists(module, unknown)) {
        module = (self.parent_path() / KSICONS_PICTURES_FROM_BINDIR / KSICONS_PICTURES_MODULE)
                     .lexically_normal();
    }
    // Never closed: the commands' code and texts stay in use until the program ends.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return failure(std::string("cannot load the commands on pictures: ") + dlerror());
    }
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, "ksicons_pictures_module"));
    if (entry == nullptr) {
        return failure(module.string() + " does not hold the commands on pictures");
    }
    const PicturesModule* held = entry();
    const std::string_view build =
        held != nullptr && held->build != nullptr ? held->build : std::string_view();
    if (build != KSICONS_BUILD) {
        return failure(module.string() + " comes from another build of ksicons (" +
                       std::string(build) + "), not from this one (" KSICONS_BUILD ")");
    }
    return std::span<const Command>(held->commands, held->count);
}

} // namespace

Result<std::span<const Command>> PictureCommands::get() {
    static const Result<std::span<const Command>> loaded = load();
    return loaded;
}
