#include "system/io/memory_write_stream.h"

#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace vemo::system::io {
namespace {

constexpr size_t minimumRoom = 512;

} // namespace

MemoryWriteStream::MemoryWriteStream() : buffer_(minimumRoom) {}

int32_t MemoryWriteStream::read(void*, int32_t)
{
    return -1;
}

int32_t MemoryWriteStream::write(const void* source, int32_t count)
{
    if (count <= 0 || source == nullptr) return 0;
    const size_t n = static_cast<size_t>(count);
    // Positions are 32-bit: a write that would pass 2 GiB moves nothing.
    if (n > static_cast<size_t>(std::numeric_limits<int32_t>::max()) - length_) return 0;
    if (length_ + n > buffer_.size()) grow(length_ + n);
    std::memcpy(buffer_.data() + length_, source, n);
    length_ += n;
    return count;
}

void MemoryWriteStream::seek(int32_t, int32_t)
{
    throw std::runtime_error("not supported");
}

void MemoryWriteStream::grow(size_t needed)
{
    size_t room = buffer_.size() < minimumRoom ? minimumRoom : buffer_.size();
    while (room < needed) room += room / 2;
    try {
        buffer_.resize(room);
    } catch (const std::bad_alloc&) {
        buffer_.resize(needed + minimumRoom);
    }
}

} // namespace vemo::system::io
