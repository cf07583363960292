// An IStream over a caller's byte vector: writes append at its end, reads go
// forward from a position of their own. Serialisers use it to turn values into
// bytes and to read a received buffer. The caller keeps the vector alive longer
// than the adaptor; one thread at a time, and nobody else changes the vector
// while the adaptor reads it.
#pragma once

#include "system/io/i_stream.h"

#include <cstdint>
#include <vector>

namespace vemo::system::serialization {

class BufferStreamAdaptor : public io::IStream {
public:
    explicit BufferStreamAdaptor(std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    bool isOpen() const override { return true; }
    bool canRead() const override { return true; }
    bool canWrite() const override { return true; }
    bool canSeek() const override { return false; }
    void close() override {}
    bool endOfStream() const override { return position_ >= bytes_.size(); }
    // All or nothing: 0 and no move when fewer than count bytes are left.
    int32_t read(void* destination, int32_t count) override;
    // Appends at the end whatever the read position; the position stays.
    int32_t write(const void* source, int32_t count) override;
    int32_t tell() const override { return static_cast<int32_t>(position_); }
    // Throws std::runtime_error "not supported".
    void seek(int32_t origin, int32_t offset) override;

private:
    std::vector<uint8_t>& bytes_;
    uint32_t position_ = 0;
};

} // namespace vemo::system::serialization
