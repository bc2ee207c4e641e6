// ttbin2oth -89|-92 TAG INFILE VARNAME
// Wraps INFILE into a calculator variable of type "other" with the type tag TAG, written as
// VARNAME.89y (-89) or VARNAME.9xy (-92) in the working directory.
#include "TiVariableFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

int fail(const std::string& message) {
    std::cerr << "ttbin2oth: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string usage = "usage: ttbin2oth -89|-92 TAG INFILE VARNAME";
    if (argc != 5) {
        return fail(usage);
    }
    const std::string calculator = argv[1];
    const std::string typeTag = argv[2];
    const std::string input = argv[3];
    const std::string varName = argv[4];
    if (calculator != "-89" && calculator != "-92") {
        return fail(usage);
    }
    if (const std::string error = TiVariableFile::checkNames(varName, typeTag); !error.empty()) {
        return fail(error);
    }
    const TargetModel model = calculator == "-89" ? TargetModel::Ti89 : TargetModel::Ti92PlusV200;

    std::ifstream in(input, std::ios::binary);
    if (!in) {
        return fail("cannot open " + input + ": " + std::strerror(errno));
    }
    // Read one byte past the limit, enough to tell that the input is too large.
    const std::size_t limit = TiVariableFile::maxContentSize(typeTag);
    std::vector<std::uint8_t> content(limit + 1);
    in.read(reinterpret_cast<char*>(content.data()), static_cast<std::streamsize>(content.size()));
    if (in.bad()) {
        return fail("cannot read " + input);
    }
    content.resize(static_cast<std::size_t>(in.gcount()));
    if (content.size() > limit) {
        return fail(input + " is larger than the " + std::to_string(limit) +
                    " bytes one calculator variable holds");
    }
    const std::string output = varName + std::string(traitsOf(model).extension);
    if (const std::string error = TiVariableFile::write(output, model, varName, typeTag, content);
        !error.empty()) {
        return fail(error);
    }
    return 0;
}
