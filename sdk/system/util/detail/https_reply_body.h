// The body of one HTTP reply as it arrives, never larger than its limit. It
// grows in blocks, so a growing body is never copied nor held twice: what it
// holds stays within the limit at every moment. Used on the thread that runs
// the transfer; not thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vemo::system::util::detail {

class HttpsReplyBody {
public:
    explicit HttpsReplyBody(std::size_t limit) : limit_(limit), bound_(limit) {}

    // The announced length once one came, else the limit given.
    std::size_t limit() const { return bound_; }
    std::size_t size() const { return size_; }

    // The length a reply announced before its body: room for all of it at once,
    // and no byte more is taken. False when it is past the limit.
    bool expect(uint64_t length);
    // False when the bytes would take the body past its limit; it then holds nothing.
    bool append(const char* data, std::size_t size);
    // Releases everything and forgets the announced length (a redirect's own body, a refused one).
    void clear();
    // The bytes in one piece; the body is empty afterwards.
    std::vector<uint8_t> take();

private:
    std::size_t limit_;
    std::size_t bound_;
    std::size_t size_ = 0;
    std::vector<std::vector<uint8_t>> blocks_;  // each filled up to its capacity before the next
};

} // namespace vemo::system::util::detail
