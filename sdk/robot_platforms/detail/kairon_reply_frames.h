// Cuts the byte stream received from a robot into reply texts, each ended by
// CR LF CR LF. Used by the connection's handler on the IO thread only.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>

namespace vemo::robot_platforms::detail {

class KaironReplyFrames {
public:
    // A robot that never ends its reply must not grow the buffer without bound.
    static constexpr std::size_t defaultMaxFrameSize = std::size_t(256) << 20;
    // Storage kept between replies; more is given back once a reply is taken.
    static constexpr std::size_t retainedCapacity = std::size_t(1) << 20;
    // Readable bytes kept after the buffered ones, for parsers that scan with vector loads.
    static constexpr std::size_t padding = 16;

    // Called once per complete reply, terminator excluded (it may be empty). The
    // text may be changed in place, and so may text[size]; `padding` bytes after
    // that are readable. Must not throw: the buffer is consistent only after append returns.
    using FrameCallback = std::function<void(char* text, std::size_t size)>;

    explicit KaironReplyFrames(std::size_t maxFrameSize = defaultMaxFrameSize);

    // Appends the bytes and reports every reply they complete, in order. False when
    // a reply exceeds the maximum size: everything buffered is then dropped.
    bool append(const char* data, std::size_t size, const FrameCallback& onFrame);

    // Bytes of the reply not yet complete, and where they start (IO thread; until the next append).
    std::size_t buffered() const { return size_; }
    const char* pending() const { return bytes_.get(); }
    // Bytes of storage held.
    std::size_t capacity() const { return capacity_; }

private:
    struct Free {
        void operator()(char* bytes) const { std::free(bytes); }
    };

    // Grown with realloc: a large reply's pages are moved, not copied, as it grows.
    void resizeStorage(std::size_t capacity);
    void replaceStorage(std::size_t capacity);

    std::unique_ptr<char, Free> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t maxFrameSize_;
    // No terminator starts before this offset; the scan resumes here, so a large
    // reply delivered in many reads costs linear time.
    std::size_t scanFrom_ = 0;
};

} // namespace vemo::robot_platforms::detail
