// Reading and writing an exact number of bytes through an IStream, throwing
// std::runtime_error unless all of them move; every binary body is built on
// these. Layouts: scalars little-endian in their own size (a bool as 0 or 1),
// strings and byte vectors as an unsigned 32-bit count and then the bytes.
// Used by one thread at a time per stream.
#pragma once

#include "system/io/detail/little_endian.h"
#include "system/io/i_stream.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vemo::system::io {

// One IStream call each.
void exactRead(void* destination, IStream& stream, size_t count);
void exactWrite(const void* source, IStream& stream, size_t count);

namespace detail {
[[noreturn]] void throwExactReadFailure();
[[noreturn]] void throwExactWriteFailure();
} // namespace detail

// The scalar forms call the stream directly, one virtual call each; rows of
// several scalars go through exactWriteRun.
template <typename T, detail::EnableIfStreamScalar<T> = 0>
void exactRead(IStream& stream, T& value)
{
    uint8_t bytes[sizeof(T)];
    if (stream.read(bytes, sizeof(T)) != static_cast<int32_t>(sizeof(T))) detail::throwExactReadFailure();
    value = detail::loadLittleEndian<T>(bytes);
}

template <typename T, detail::EnableIfStreamScalar<T> = 0>
void exactWrite(IStream& stream, T value)
{
    uint8_t bytes[sizeof(T)];
    detail::storeLittleEndian(value, bytes);
    if (stream.write(bytes, sizeof(T)) != static_cast<int32_t>(sizeof(T))) detail::throwExactWriteFailure();
}

// A run of scalars (a row of a body) laid out as one exactWrite each would lay
// them out, in one stream call.
template <typename... T>
void exactWriteRun(IStream& stream, T... values)
{
    static_assert(sizeof...(T) > 0 && (detail::IsStreamScalar<T>::value && ...), "a run of stream scalars");
    uint8_t bytes[(sizeof(T) + ...)];
    uint8_t* at = bytes;
    ((detail::storeLittleEndian(values, at), at += sizeof(T)), ...);
    if (stream.write(bytes, sizeof bytes) != static_cast<int32_t>(sizeof bytes)) detail::throwExactWriteFailure();
}

void exactRead(IStream& stream, std::string& text);
void exactWrite(IStream& stream, const std::string& text);
void exactRead(IStream& stream, std::vector<uint8_t>& bytes);
void exactWrite(IStream& stream, const std::vector<uint8_t>& bytes);

} // namespace vemo::system::io
