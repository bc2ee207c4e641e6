// Writes a TI-BASIC program, a function and an assembly program for bench/link.sh to send
// beside its databases, as the tests make them (tests/ProgramFiles.h).
//
//   program_files ti89|ti92p|v200 DIR      (DIR/prog.EXT, DIR/func.EXT, DIR/asm.EXT)
#include "ProgramFiles.h"

#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    const std::string_view model = argc == 3 ? argv[1] : "";
    if (model != "ti89" && model != "ti92p" && model != "v200") {
        std::fputs("usage: program_files ti89|ti92p|v200 DIR\n", stderr);
        return 2;
    }
    const bool ti89 = model == "ti89";
    using namespace programfiles;
    const struct {
        const char* name;
        char extension;
        Variable variable;
    } files[] = {
        {"prog", 'p', variable("main", "prog", kBasicProgram, 200)},
        {"func", 'f', variable("main", "func", kFunction, 60)},
        {"asm", 'z', variable("main", "asm", kAssembly, 2000)},
    };
    for (const auto& f : files) {
        const std::string path =
            std::string(argv[2]) + "/" + f.name + (ti89 ? ".89" : ".9x") + f.extension;
        if (write(path, ti89 ? CALC_TI89 : CALC_TI92P, {f.variable}) != 0) {
            std::fprintf(stderr, "program_files: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
