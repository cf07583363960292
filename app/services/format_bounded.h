// printf-style formatting into a fixed wide buffer that is always terminated,
// for the 3D labels. wchar_t is 4 bytes here and glibc's vswprintf returns −1
// when the text does not fit, so truncation gives −1 with the buffer cut and
// terminated. Wide-string arguments take "%ls": in a wide format glibc reads
// "%s" as a narrow string. Any thread.
#pragma once

#include <cstddef>

namespace vemo::kairon::pilot_deck {

// Characters written, or −1 (no buffer, capacity 0, a formatting error or a
// text that does not fit).
int formatBounded(wchar_t* buffer, std::size_t capacity, const wchar_t* format, ...);

} // namespace vemo::kairon::pilot_deck
