// Guards for reading map bodies from outside data: a count is checked against
// the bytes the stream still holds (when it can tell) before anything is
// allocated, and lists grow only as their items arrive. Used by the map body
// readers; one thread at a time per stream.
#pragma once

#include "system/io/i_stream.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vemo::features::location_provider::detail {

// Throws the exact-read failure when the stream can tell that fewer than
// count × bytesEach bytes are left.
void requireBytes(system::io::IStream& stream, uint64_t count, uint64_t bytesEach);

// Reads count bytes into out (resized to count on success).
void readBytes(system::io::IStream& stream, uint32_t count, std::vector<uint8_t>& out);

// A string with an unsigned 16-bit length in front.
void readShortText(system::io::IStream& stream, std::string& text);
void writeShortText(system::io::IStream& stream, const std::string& text);

// Replaces out with count items, each read by readOne(stream, item); on a
// failure out keeps the items read so far.
template <typename T, typename ReadOne>
void readList(system::io::IStream& stream, uint32_t count, uint32_t bytesEach, std::vector<T>& out,
              ReadOne readOne)
{
    requireBytes(stream, count, bytesEach);
    out.clear();
    out.reserve(std::min<uint32_t>(count, 1024));
    for (uint32_t i = 0; i < count; ++i) {
        out.emplace_back();
        readOne(stream, out.back());
    }
}

} // namespace vemo::features::location_provider::detail
