/*
 * Copies bytes between callers and the adapted vector, answering 0 for a request it cannot meet in
 * full.
 */
#include "system/serialization/buffer_stream_adaptor.h"

#include "system/io/detail/copy_bytes.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace vemo::system::serialization {
using io::detail::copyBytes;

int32_t BufferStreamAdaptor::read(void* destination, int32_t count)
{
    if (count <= 0 || destination == nullptr) return 0;
    // The count is positive here; cast earlier, -1 would have become a huge size.
    const size_t n = static_cast<size_t>(count);
    // The position is compared first so that the unsigned subtraction cannot wrap. With 10 bytes
    // and position 8, a read of 3 gives 0 and the position stays 8.
    if (position_ > bytes_.size() || bytes_.size() - position_ < n) return 0;
    copyBytes(static_cast<uint8_t*>(destination), bytes_.data() + position_, n);
    position_ += static_cast<uint32_t>(n);
    return count;
}

int32_t BufferStreamAdaptor::write(const void* source, int32_t count)
{
    if (count <= 0 || source == nullptr) return 0;
    const size_t n = static_cast<size_t>(count);
    // Positions are 32-bit: a write that would pass 4 GiB moves nothing.
    if (n > std::numeric_limits<uint32_t>::max() - bytes_.size()) return 0;
    const auto* bytes = static_cast<const uint8_t*>(source);
    const size_t old = bytes_.size();
    if (bytes >= bytes_.data() && bytes < bytes_.data() + old) {
        // The source lies in the vector itself, which may move when it grows.
        const std::vector<uint8_t> copy(bytes, bytes + n);
        bytes_.insert(bytes_.end(), copy.begin(), copy.end());
        return count;
    }
    bytes_.resize(old + n);
    // The address is taken after the resize, because growth may move the storage.
    copyBytes(bytes_.data() + old, source, n);
    return count;
}

void BufferStreamAdaptor::seek(int32_t, int32_t)
{
    throw std::runtime_error("not supported");
}

} // namespace vemo::system::serialization
