// ttbin2oth -89|-92 TAG INFILE VARNAME
// Wraps INFILE into a calculator variable of type "other" with the type tag TAG, written as
// VARNAME.89y (-89) or VARNAME.9xy (-92) in the working directory.
#include "CalcFile.h"
#include "TemporaryFiles.h"

#include <csignal>
#include <iostream>
#include <string>

namespace {

int fail(const std::string& message) {
    std::cerr << "ttbin2oth: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // A file-size limit then fails the write, which is reported, instead of killing us.
    std::signal(SIGXFSZ, SIG_IGN);
    // The wizard stops a converter it no longer waits for: what it was writing goes with it.
    TemporaryFiles::removeOnSignals();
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
    if (const Status names = CalcFile::checkNames(varName, typeTag); !names) {
        return fail(names.error());
    }
    const TargetModel model = calculator == "-89" ? TargetModel::Ti89 : TargetModel::Ti92PlusV200;

    // One byte past the limit is enough to tell that the input is too large.
    const std::size_t limit = calcfile::maxContentSize(typeTag);
    const Result<std::vector<std::uint8_t>> content = fileio::readRegularFile(input, limit);
    if (!content) {
        if (content.kind() == FailureKind::TooLarge) {
            return fail(input + " is larger than the " + std::to_string(limit) +
                        " bytes one calculator variable holds");
        }
        return fail(input + " " + content.error());
    }
    const std::string output = varName + std::string(traitsOf(model).extension);
    const CalcFile file = CalcFile::wrap(model, varName, typeTag, *content);
    if (const Status written = file.write(output, fileio::Existing::Replace); !written) {
        return fail(written.error());
    }
    return 0;
}
