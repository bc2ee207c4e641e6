/*
 * Checks that a variable received from the calculator has a database's shape, cuts out its type
 * tag and content, and hands both with the name to CalcFile::wrap; write maps the model to its
 * family and puts the variable's name before any error.
 */
#include "ReceivedVariable.h"

#include "ByteOrder.h"

Result<CalcFile> ReceivedVariable::file(TargetModel family, std::string_view name,
                                        std::span<const std::uint8_t> data) {
    const Failure notOther{"is not a variable of type \"other\" (not a database)",
                           FailureKind::NotADatabase};
    using calcfile::kSizeWordLength;
    const std::size_t n = data.size();
    // The smallest such variable: size word, 00, a one-character tag, 00, F8.
    if (n < kSizeWordLength + 4 || data[n - 1] != calcfile::kOtherEndMark || data[n - 2] != 0 ||
        byteorder::bigEndian16(data, 0) != n - 2) {
        return notOther;
    }
    std::size_t tagStart = n - 2;
    // Walks back from the 00 before F8 to just after the previous 00. For SS SS c1 c2 00 t 00 F8
    // (n = 8) it stops at 5, so the tag is t and the content, ending before that 00, is c1 c2.
    while (tagStart > kSizeWordLength && data[tagStart - 1] != 0) {
        --tagStart;
    }
    if (tagStart == kSizeWordLength) {
        return notOther;
    }
    const std::string tag(data.begin() + static_cast<std::ptrdiff_t>(tagStart),
                          data.begin() + static_cast<std::ptrdiff_t>(n - 2));
    if (const Status names = CalcFile::checkNames(name, tag); !names.ok()) {
        return failure("is not a database: " + names.error(), FailureKind::NotADatabase);
    }
    // Rebuilt from its content, so that type, folder and comment are our own.
    return CalcFile::wrap(family, name, tag,
                          data.subspan(kSizeWordLength, tagStart - 1 - kSizeWordLength));
}

Status ReceivedVariable::write(const std::string& path, CalculatorModel model,
                               std::string_view name, std::span<const std::uint8_t> data,
                               fileio::Existing existing) {
    const Result<CalcFile> made = file(targetModelOf(model), name, data);
    if (!made) {
        return failure(std::string(name) + " " + made.error(), made.kind());
    }
    return made->write(path, existing);
}
