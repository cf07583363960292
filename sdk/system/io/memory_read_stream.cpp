/*
 * Serves reads from a block of memory through one position that read and seek keep within [0,
 * length]. The vector and range constructors delegate to the pointer form, which settles where the
 * bytes live, and the destructor releases them according to the stored ownership.
 */
#include "system/io/memory_read_stream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vemo::system::io {

MemoryReadStream::MemoryReadStream(const uint8_t* bytes, size_t length, BufferOwnership ownership)
    : ownership_(ownership), data_(bytes), length_(bytes == nullptr ? 0 : length)
{
    if (ownership_ == BufferOwnership::Copy) {
        if (length_ > 0) copy_.assign(bytes, bytes + length_);
        // From here on the stream reads its own copy, so the caller may release the buffer after
        // construction.
        data_ = copy_.data();
    }
}

// Taking over a vector's storage would release memory the vector still owns,
// so every mode but Copy borrows it.
MemoryReadStream::MemoryReadStream(const std::vector<uint8_t>& bytes, BufferOwnership ownership)
    : MemoryReadStream(bytes.data(), bytes.size(),
                       ownership == BufferOwnership::Copy ? BufferOwnership::Copy : BufferOwnership::Borrow)
{
}

// A null begin, or an end not past begin, gives an empty stream.
MemoryReadStream::MemoryReadStream(const uint8_t* begin, const uint8_t* end)
    : MemoryReadStream(begin, begin != nullptr && end > begin ? static_cast<size_t>(end - begin) : 0,
                       BufferOwnership::Copy)
{
}

MemoryReadStream::~MemoryReadStream()
{
    if (length_ == 0) return;
    if (ownership_ == BufferOwnership::TakeFree) std::free(const_cast<uint8_t*>(data_));
    else if (ownership_ == BufferOwnership::TakeDelete) delete[] data_;
}

int32_t MemoryReadStream::read(void* destination, int32_t count)
{
    if (count <= 0 || destination == nullptr || position_ >= length_) return 0;
    // With 10 bytes and the position at 7, a request for 8 copies 3.
    const size_t n = std::min(static_cast<size_t>(count), length_ - position_);
    std::memcpy(destination, data_ + position_, n);
    position_ += n;
    return static_cast<int32_t>(n);
}

int32_t MemoryReadStream::write(const void*, int32_t)
{
    return -1;
}

void MemoryReadStream::seek(int32_t origin, int32_t offset)
{
    // Adding in 64 bits keeps a large offset from wrapping before the clamp. At length 10, SeekEnd
    // with -4 lands on 6 and with +5 on 10.
    const auto length = static_cast<int64_t>(length_);
    int64_t target = static_cast<int64_t>(position_);
    if (origin == SeekBegin) target = offset;
    else if (origin == SeekEnd) target = length + offset;
    else if (origin == SeekCurrent) target += offset;
    position_ = static_cast<size_t>(std::clamp<int64_t>(target, 0, length));
}

} // namespace vemo::system::io
