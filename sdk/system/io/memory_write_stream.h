// A write-only IStream that appends to a growing byte buffer in memory; binary
// bodies are built in it before they are sent or stored. One thread at a time.
#pragma once

#include "system/io/detail/default_init_allocator.h"
#include "system/io/i_stream.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vemo::system::io {

class MemoryWriteStream : public IStream {
public:
    // Room past length() is not zero-filled: its bytes are unspecified.
    using Buffer = std::vector<uint8_t, detail::DefaultInitAllocator<uint8_t>>;

    MemoryWriteStream();

    bool isOpen() const override { return true; }
    bool canRead() const override { return false; }
    bool canWrite() const override { return true; }
    bool canSeek() const override { return false; }
    void close() override {}
    bool endOfStream() const override { return true; }
    int32_t read(void* destination, int32_t count) override;
    // Appends, growing the buffer by half its size (never below 512 bytes), so
    // many small writes cost amortised constant time; a run written in one call
    // is one copy.
    int32_t write(const void* source, int32_t count) override;
    int32_t tell() const override { return static_cast<int32_t>(length_); }
    // Throws std::runtime_error "not supported".
    void seek(int32_t origin, int32_t offset) override;

    // The data are the first length() bytes of the buffer.
    size_t length() const { return length_; }
    const Buffer& buffer() const { return buffer_; }

    // Writes the data to the file at the path, created or truncated. A file
    // that cannot be opened is left silently; a failed write logs a warning
    // and stops.
    void saveToFile(const std::string& path) const;

private:
    void grow(size_t needed);

    Buffer buffer_;
    size_t length_ = 0;
};

} // namespace vemo::system::io
