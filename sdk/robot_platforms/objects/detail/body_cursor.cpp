/*
 * Moves a section's entry count out of the metadata text into a number, so a loaded layer carries
 * no "count" that could go stale.
 */
#include "robot_platforms/objects/detail/body_cursor.h"

#include "robot_platforms/objects/detail/number_text.h"

namespace vemo::robot_platforms::objects::detail {

uint32_t takeEntryCount(core::Metadata& metadata, const char* notFound, const char* tooLarge)
{
    auto found = metadata.find("count");
    if (found == metadata.end()) VEMO_THROW_COMPOSITE_MAP(notFound);
    const uint64_t count = parseNumberText<uint64_t>(found->second);
    // Parsing in 64 bits lets 4294967296 be caught here; the cast below would cut it to 0.
    if (count > 0xFFFFFFFFull) VEMO_THROW_COMPOSITE_MAP(tooLarge);
    metadata.erase(found);
    return static_cast<uint32_t>(count);
}

} // namespace vemo::robot_platforms::objects::detail
