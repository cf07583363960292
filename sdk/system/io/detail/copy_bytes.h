// Byte copy for the memory-backed streams. Scalars arrive one per call: their
// sizes get fixed-size copies, which the compiler turns into single moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vemo::system::io::detail {

inline void copyBytes(uint8_t* target, const void* source, std::size_t n)
{
    switch (n) {
    case 1: std::memcpy(target, source, 1); break;
    case 2: std::memcpy(target, source, 2); break;
    case 4: std::memcpy(target, source, 4); break;
    case 8: std::memcpy(target, source, 8); break;
    default: std::memcpy(target, source, n); break;
    }
}

} // namespace vemo::system::io::detail
