/*
 * Turns the stream's reported counts into all-or-nothing transfers that throw on any mismatch.
 * Strings and byte vectors share one path each way: the count goes through the scalar form, then
 * the bytes follow.
 */
#include "system/io/exact_io.h"

#include "system/io/detail/counted_read.h"

#include <limits>
#include <stdexcept>

namespace vemo::system::io {
namespace {

// IStream counts are int32_t, so a single call cannot ask for more.
constexpr size_t maximumCount = static_cast<size_t>(std::numeric_limits<int32_t>::max());

using detail::throwExactReadFailure;
using detail::throwExactWriteFailure;

uint32_t readCount(IStream& stream)
{
    uint32_t count = 0;
    exactRead(stream, count);
    return count;
}

template <typename Container>
void readExactBody(IStream& stream, Container& container)
{
    const uint32_t count = readCount(stream);
    // The comparison is made in 64 bits, so a failure result of -1 cannot equal a count of
    // 4294967295.
    if (detail::readCounted(stream, count, container) != count) throwExactReadFailure();
}

void writeCounted(IStream& stream, const void* bytes, size_t count)
{
    // Checked before the cast, which would wrap: 4294967296 would be stored as 0.
    if (count > std::numeric_limits<uint32_t>::max()) throwExactWriteFailure();
    exactWrite(stream, static_cast<uint32_t>(count));
    // An empty vector's data() may be null, which exactWrite refuses even for zero bytes.
    if (count > 0) exactWrite(bytes, stream, count);
}

} // namespace

namespace detail {

void throwExactReadFailure() { throw std::runtime_error("failed to exactly read stream to buffer"); }
void throwExactWriteFailure() { throw std::runtime_error("failed to exactly write buffer to stream"); }

} // namespace detail

void exactRead(void* destination, IStream& stream, size_t count)
{
    if (destination == nullptr) throw std::runtime_error("can not exactly read stream to NULL");
    if (count > maximumCount) throwExactReadFailure();
    const int32_t wanted = static_cast<int32_t>(count);
    // A short or negative result throws without a retry, and bytes the stream has already consumed
    // are not put back.
    if (stream.read(destination, wanted) != wanted) throwExactReadFailure();
}

void exactWrite(const void* source, IStream& stream, size_t count)
{
    if (source == nullptr) throw std::runtime_error("can not exactly write NULL to stream");
    if (count > maximumCount) throwExactWriteFailure();
    const int32_t wanted = static_cast<int32_t>(count);
    if (stream.write(source, wanted) != wanted) throwExactWriteFailure();
}

void exactRead(IStream& stream, std::string& text) { readExactBody(stream, text); }
void exactRead(IStream& stream, std::vector<uint8_t>& bytes) { readExactBody(stream, bytes); }

void exactWrite(IStream& stream, const std::string& text)
{
    writeCounted(stream, text.data(), text.size());
}

void exactWrite(IStream& stream, const std::vector<uint8_t>& bytes)
{
    writeCounted(stream, bytes.data(), bytes.size());
}

} // namespace vemo::system::io
