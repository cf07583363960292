// Reads the body of a counted string or byte vector. Used by the exact and the
// unchecked stream helpers; one thread at a time per stream.
#pragma once

#include "system/io/i_stream.h"

#include <cstdint>

namespace vemo::system::io::detail {

// Resizes the container to `count` and fills it, returning the bytes read or
// the failing call's result. Large counts are read in steps with the container
// growing as bytes arrive, so a corrupt count in outside data fails at the end
// of the stream instead of allocating gigabytes first.
template <typename Container>
int64_t readCounted(IStream& stream, uint32_t count, Container& container);

} // namespace vemo::system::io::detail
