// Scalars to and from their little-endian bytes, whatever the host order; the
// typed stream helpers use it. Pure functions.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace vemo::system::io::detail {

// The scalar types that have a binary form of their own size.
template <typename T>
struct IsStreamScalar
    : std::integral_constant<bool, std::is_same<T, bool>::value || std::is_same<T, char>::value ||
                                       std::is_same<T, signed char>::value ||
                                       std::is_same<T, unsigned char>::value ||
                                       std::is_same<T, int16_t>::value || std::is_same<T, uint16_t>::value ||
                                       std::is_same<T, int32_t>::value || std::is_same<T, uint32_t>::value ||
                                       std::is_same<T, int64_t>::value || std::is_same<T, uint64_t>::value ||
                                       std::is_same<T, float>::value || std::is_same<T, double>::value> {};

template <typename T>
using EnableIfStreamScalar = std::enable_if_t<IsStreamScalar<T>::value, int>;

template <size_t Size> struct UnsignedOfSize;
template <> struct UnsignedOfSize<1> { using type = uint8_t; };
template <> struct UnsignedOfSize<2> { using type = uint16_t; };
template <> struct UnsignedOfSize<4> { using type = uint32_t; };
template <> struct UnsignedOfSize<8> { using type = uint64_t; };

// A bool is stored as 0 or 1.
template <typename T>
inline void storeLittleEndian(T value, uint8_t* out)
{
    using Bits = typename UnsignedOfSize<sizeof(T)>::type;
    Bits bits;
    if constexpr (std::is_same<T, bool>::value) bits = value ? 1 : 0;
    else std::memcpy(&bits, &value, sizeof(T));
    for (size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// A bool reads as true for any non-zero byte.
template <typename T>
inline T loadLittleEndian(const uint8_t* in)
{
    using Bits = typename UnsignedOfSize<sizeof(T)>::type;
    Bits bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i) bits = static_cast<Bits>(bits | (Bits{in[i]} << (8 * i)));
    if constexpr (std::is_same<T, bool>::value) {
        return bits != 0;
    } else {
        T value;
        std::memcpy(&value, &bits, sizeof(T));
        return value;
    }
}

} // namespace vemo::system::io::detail
