#include "robot_platforms/detail/kairon_reply_frames.h"

#include "robot_platforms/detail/kairon_wire_format.h"

#include <algorithm>
#include <cstring>

namespace vemo::robot_platforms::detail {

KaironReplyFrames::KaironReplyFrames(std::size_t maxFrameSize) : maxFrameSize_(maxFrameSize) {}

bool KaironReplyFrames::append(const char* data, std::size_t size, const FrameCallback& onFrame)
{
    buffer_.insert(buffer_.end(), data, data + size);
    const std::size_t n = buffer_.size();
    const char* base = buffer_.data();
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
        buffer_.clear();
        scanFrom_ = 0;
        return false;
    }
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(begin));
    scanFrom_ = resume - begin;
    // After a large reply: keep only what the next one has brought so far.
    if (begin > 0 && buffer_.capacity() > retainedCapacity && buffer_.size() <= retainedCapacity)
        std::vector<char>(buffer_.begin(), buffer_.end()).swap(buffer_);
    return true;
}

} // namespace vemo::robot_platforms::detail
