/*
 * Cuts a file size into consecutive parts: for 2,500,000 bytes, parts 1 to 3 start at 0, 1,000,000
 * and 2,000,000 and leave 1,500,000, 500,000 and 0 bytes.
 */
#include "cloud/oss_part_plan.h"

#include <algorithm>

namespace vemo::kairon::pilot_deck {

std::vector<OssPart> planOssParts(uint64_t fileSize)
{
    std::vector<OssPart> parts;
    parts.reserve(static_cast<std::size_t>((fileSize + ossPartSize - 1) / ossPartSize));
    for (uint64_t offset = 0; offset < fileSize; offset += ossPartSize) {
        const uint64_t length = std::min(ossPartSize, fileSize - offset);
        parts.push_back({static_cast<int32_t>(parts.size() + 1), offset, length, fileSize - offset - length});
    }
    return parts;
}

} // namespace vemo::kairon::pilot_deck
