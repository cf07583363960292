#include "robot_platforms/detail/kairon_reply_frames.h"

#include "robot_platforms/detail/kairon_wire_format.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vemo::robot_platforms::detail {
namespace {

constexpr std::size_t firstCapacity = 64 * 1024;

} // namespace

KaironReplyFrames::KaironReplyFrames(std::size_t maxFrameSize) : maxFrameSize_(maxFrameSize) {}

bool KaironReplyFrames::append(const char* data, std::size_t size, const FrameCallback& onFrame)
{
    if (size_ + size + padding > capacity_)
        resizeStorage(std::max({size_ + size + padding, capacity_ * 2, firstCapacity}));
    std::memcpy(bytes_.get() + size_, data, size);
    size_ += size;
    const std::size_t n = size_;
    char* base = bytes_.get();
    std::size_t begin = 0;
    std::size_t scan = scanFrom_;
    while (n - scan >= kaironFrameTerminatorSize) {
        const void* hit = memmem(base + scan, n - scan, kaironFrameTerminator, kaironFrameTerminatorSize);
        if (!hit)
            break;
        const std::size_t end = static_cast<const char*>(hit) - base;
        if (end - begin > maxFrameSize_)
            break;
        onFrame(base + begin, end - begin);
        begin = end + kaironFrameTerminatorSize;
        scan = begin;
    }
    const std::size_t rest = n - begin;
    // A terminator may straddle this read and the next: keep its first three bytes in the scan.
    const std::size_t resume = std::max(scan, n - std::min<std::size_t>(n, kaironFrameTerminatorSize - 1));
    if (rest > maxFrameSize_) {
        size_ = 0;
        scanFrom_ = 0;
        replaceStorage(firstCapacity);
        return false;
    }
    std::memmove(base, base + begin, rest);
    size_ = rest;
    scanFrom_ = resume - begin;
    // After a large reply: keep only room for what the next one has brought so far.
    if (begin > 0 && capacity_ > retainedCapacity && size_ + padding <= retainedCapacity)
        replaceStorage(std::max(size_ + padding, firstCapacity));
    return true;
}

// Fresh storage rather than a shrinking realloc, so the allocator takes the
// whole large block back and may hand it out again for the next large reply.
void KaironReplyFrames::replaceStorage(std::size_t capacity)
{
    std::unique_ptr<char, Free> fresh(static_cast<char*>(std::malloc(capacity)));
    if (!fresh)
        throw std::bad_alloc();
    std::memcpy(fresh.get(), bytes_.get(), size_);
    bytes_ = std::move(fresh);
    capacity_ = capacity;
}

void KaironReplyFrames::resizeStorage(std::size_t capacity)
{
    void* moved = std::realloc(bytes_.get(), capacity);
    if (moved == nullptr)
        throw std::bad_alloc();
    bytes_.release();
    bytes_.reset(static_cast<char*>(moved));
    capacity_ = capacity;
}

} // namespace vemo::robot_platforms::detail
