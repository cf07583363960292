#include "system/io/memory_write_stream.h"

#include "system/io/detail/copy_bytes.h"
#include "system/util/logger.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace vemo::system::io {
namespace {

constexpr size_t minimumRoom = 512;

const util::Logger& memoryStreamLogger()
{
    static const util::Logger instance("vemo.system.io.MemoryWriteStream");
    return instance;
}

using detail::copyBytes;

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
    copyBytes(buffer_.data() + length_, source, n);
    length_ += n;
    return count;
}

void MemoryWriteStream::seek(int32_t, int32_t)
{
    throw std::runtime_error("not supported");
}

void MemoryWriteStream::saveToFile(const std::string& path) const
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return;
    // Unbuffered, so a failing write shows in the loop and not only at close.
    std::setvbuf(file, nullptr, _IONBF, 0);
    size_t done = 0;
    while (done < length_) {
        const size_t wrote = std::fwrite(buffer_.data() + done, 1, length_ - done, file);
        if (wrote == 0) {
            memoryStreamLogger().warn("failed to write to file %s with error: %08x", path.c_str(), static_cast<unsigned>(wrote));
            break;
        }
        done += wrote;
    }
    std::fclose(file);
}

void MemoryWriteStream::grow(size_t needed)
{
    size_t room = buffer_.size() < minimumRoom ? minimumRoom : buffer_.size();
    while (room < needed) room += room / 2;
    // Exactly the room: resize alone would reserve twice the old size as well.
    try {
        buffer_.reserve(room);
    } catch (const std::bad_alloc&) {
        room = needed + minimumRoom;
        buffer_.reserve(room);
    }
    buffer_.resize(room);
}

} // namespace vemo::system::io
