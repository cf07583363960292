// The typed stream helpers without the exactness check: each returns what the
// stream's read or write returned (bytes moved, or -1 when the stream cannot)
// and never throws for a short transfer. Same layouts as the exact helpers.
// Used by one thread at a time per stream.
#pragma once

#include "system/io/detail/little_endian.h"
#include "system/io/i_stream.h"

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace vemo::system::io {

// Leaves the value unchanged unless all of its bytes were read.
template <typename T, detail::EnableIfStreamScalar<T> = 0>
int32_t tryRead(IStream& stream, T& value)
{
    uint8_t bytes[sizeof(T)];
    const int32_t got = stream.read(bytes, sizeof(T));
    if (got == static_cast<int32_t>(sizeof(T))) value = detail::loadLittleEndian<T>(bytes);
    return got;
}

template <typename T, detail::EnableIfStreamScalar<T> = 0>
int32_t tryWrite(IStream& stream, T value)
{
    uint8_t bytes[sizeof(T)];
    detail::storeLittleEndian(value, bytes);
    return stream.write(bytes, sizeof(T));
}

// Counted forms: the total of bytes moved (4 + the body) when the count moved
// whole, else the result of the call that fell short.
int32_t tryRead(IStream& stream, std::string& text);
int32_t tryWrite(IStream& stream, const std::string& text);
int32_t tryRead(IStream& stream, std::vector<uint8_t>& bytes);
int32_t tryWrite(IStream& stream, const std::vector<uint8_t>& bytes);

// Records: three 32-bit values (12 bytes), and (string, bool, string). The
// total of bytes moved, or the result of the first member that fell short.
using Int32Triple = std::array<int32_t, 3>;
using TextFlagText = std::tuple<std::string, bool, std::string>;
int32_t tryRead(IStream& stream, Int32Triple& record);
int32_t tryWrite(IStream& stream, const Int32Triple& record);
int32_t tryRead(IStream& stream, TextFlagText& record);
int32_t tryWrite(IStream& stream, const TextFlagText& record);

} // namespace vemo::system::io
