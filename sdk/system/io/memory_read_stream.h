// A read-only, seekable IStream over bytes in memory: a copy of them, or the
// caller's buffer read in place (borrowed, or taken over and released at the
// end). Used by map and package readers; one thread at a time.
#pragma once

#include "system/io/i_stream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vemo::system::io {

enum class BufferOwnership : int32_t {
    Copy = 0,       // the stream keeps its own copy
    Borrow = 1,     // the caller keeps the buffer alive and unchanged
    TakeFree = 2,   // the stream releases it with free()
    TakeDelete = 3, // the stream releases it with delete[]
};

class MemoryReadStream : public IStream {
public:
    MemoryReadStream(const uint8_t* bytes, size_t length, BufferOwnership ownership);
    // Any mode but Copy reads the vector in place; the vector keeps its storage.
    MemoryReadStream(const std::vector<uint8_t>& bytes, BufferOwnership ownership);
    // Copies [begin, end).
    MemoryReadStream(const uint8_t* begin, const uint8_t* end);
    ~MemoryReadStream() override;
    MemoryReadStream(const MemoryReadStream&) = delete;
    MemoryReadStream& operator=(const MemoryReadStream&) = delete;

    bool isOpen() const override { return true; }
    bool canRead() const override { return true; }
    bool canWrite() const override { return false; }
    bool canSeek() const override { return true; }
    void close() override {}
    bool endOfStream() const override { return position_ >= length_; }
    // Copies what is left up to the count; 0 at the end.
    int32_t read(void* destination, int32_t count) override;
    int32_t write(const void* source, int32_t count) override;
    int32_t tell() const override { return static_cast<int32_t>(position_); }
    // Origin 0 from the beginning, 1 end + offset, 2 from the current position,
    // any other origin stays; the result is clamped to [0, length].
    void seek(int32_t origin, int32_t offset) override;

    size_t length() const { return length_; }
    const uint8_t* data() const { return data_; }

private:
    BufferOwnership ownership_;
    const uint8_t* data_;
    size_t length_;
    std::vector<uint8_t> copy_;
    size_t position_ = 0;
};

} // namespace vemo::system::io
