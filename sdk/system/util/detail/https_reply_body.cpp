#include "system/util/detail/https_reply_body.h"

#include <algorithm>
#include <utility>

namespace vemo::system::util::detail {
namespace {

// Blocks double the body up to this, then add this much each: a body without an
// announced length holds at most one block of room it does not use.
constexpr std::size_t largestBlock = std::size_t(4) << 20;

} // namespace

bool HttpsReplyBody::expect(uint64_t length)
{
    if (length > limit_ - size_)
        return false;
    bound_ = size_ + static_cast<std::size_t>(length);
    if (blocks_.empty() && length > 0)
        blocks_.emplace_back().reserve(static_cast<std::size_t>(length));
    return true;
}

bool HttpsReplyBody::append(const char* data, std::size_t size)
{
    if (size > bound_ - size_) {
        clear();
        return false;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(data);
    while (size > 0) {
        if (blocks_.empty() || blocks_.back().size() == blocks_.back().capacity()) {
            const std::size_t room = std::max(size, std::min(size_, largestBlock));
            blocks_.emplace_back().reserve(std::min(room, bound_ - size_));
        }
        std::vector<uint8_t>& block = blocks_.back();
        const std::size_t part = std::min(size, block.capacity() - block.size());
        block.insert(block.end(), bytes, bytes + part);
        bytes += part;
        size -= part;
        size_ += part;
    }
    return true;
}

void HttpsReplyBody::clear()
{
    std::vector<std::vector<uint8_t>>().swap(blocks_);
    size_ = 0;
    bound_ = limit_;
}

std::vector<uint8_t> HttpsReplyBody::take()
{
    std::vector<uint8_t> whole;
    if (blocks_.size() == 1) {
        whole = std::move(blocks_.front());
    } else if (!blocks_.empty()) {
        whole.reserve(size_);
        // Each block goes as soon as it is copied, so the copy never doubles the body.
        for (std::vector<uint8_t>& block : blocks_) {
            whole.insert(whole.end(), block.begin(), block.end());
            std::vector<uint8_t>().swap(block);
        }
    }
    clear();
    return whole;
}

} // namespace vemo::system::util::detail
