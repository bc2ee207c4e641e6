#include "ReceivedVariable.h"

#include "TiVariableFile.h"

Status ReceivedVariable::write(const std::string& path, CalculatorModel model,
                               std::string_view name, std::span<const std::uint8_t> data) {
    const std::string notOther =
        std::string(name) + " is not a variable of type \"other\" (not a database)";
    const std::size_t n = data.size();
    // The smallest such variable: size word, 00, a one-character tag, 00, F8.
    if (n < TiVariableFile::kSizeWordLength + 4 || data[n - 1] != TiVariableFile::kOtherTag ||
        data[n - 2] != 0 || ((std::size_t{data[0]} << 8) | data[1]) != n - 2) {
        return failure(notOther);
    }
    std::size_t tagStart = n - 2;
    while (tagStart > TiVariableFile::kSizeWordLength && data[tagStart - 1] != 0) {
        --tagStart;
    }
    if (tagStart == TiVariableFile::kSizeWordLength) {
        return failure(notOther);
    }
    const std::string tag(data.begin() + static_cast<std::ptrdiff_t>(tagStart),
                          data.begin() + static_cast<std::ptrdiff_t>(n - 2));
    const auto content = data.subspan(TiVariableFile::kSizeWordLength,
                                      tagStart - 1 - TiVariableFile::kSizeWordLength);
    if (std::string error = TiVariableFile::write(path, targetModelOf(model), name, tag, content);
        !error.empty()) {
        return failure(error);
    }
    return {};
}
