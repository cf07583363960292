// Little-endian fields of the lidar's answers, read from bytes.
#pragma once

#include <cstdint>

namespace kx::applet::kxlidar::drv {

inline uint16_t readWord(const uint8_t* bytes)
{
    // The shift happens in int, where two bytes always fit, so the cast loses nothing: bytes 34 12
    // give 0x1234.
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline uint32_t readLong(const uint8_t* bytes)
{
    // Widening each byte before its shift keeps a top byte of 0x80 or more out of int's sign bit;
    // bytes 01 02 03 04 give 0x04030201.
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

inline void writeWord(uint16_t value, uint8_t* bytes)
{
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
}

inline void writeLong(uint32_t value, uint8_t* bytes)
{
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace kx::applet::kxlidar::drv
