#include "IconEntry.h"

std::uint16_t recordSizeFor(const std::string& comment) {
    const std::size_t length = comment.size();
    return static_cast<std::uint16_t>(70 + length + (length % 2 == 1 ? 1 : 2));
}
