/*
 * Derives record sizes: a 3-byte comment gives 70 + 3 + 1 = 74.
 */
#include "IconEntry.h"

#include "Payload.h"

std::uint16_t recordSizeFor(const std::string& comment) {
    const std::size_t length = comment.size();
    return static_cast<std::uint16_t>(payload::kMinRecordSize + length + (length % 2 == 1 ? 1 : 2));
}
