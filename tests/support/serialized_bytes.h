// Test helpers for binary bodies: the bytes an object writes, and a
// little-endian byte builder for expected bodies. Test thread only.
#pragma once

#include "system/io/i_serializable.h"
#include "system/io/memory_write_stream.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace pilotdeck::test {

// The bytes serialize wrote, and its result.
inline std::vector<uint8_t> serializedBytes(const vemo::system::io::ISerializable& object, bool* result = nullptr)
{
    vemo::system::io::MemoryWriteStream stream;
    const bool ok = object.serialize(stream);
    if (result != nullptr) *result = ok;
    return std::vector<uint8_t>(stream.buffer().begin(), stream.buffer().begin() + stream.length());
}

class Bytes {
public:
    template <typename T>
    Bytes& put(T value)
    {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        // Test hosts are little-endian; the bodies are too.
        bytes_.insert(bytes_.end(), raw, raw + sizeof(T));
        return *this;
    }
    Bytes& u8(uint8_t v) { return put(v); }
    Bytes& u16(uint16_t v) { return put(v); }
    Bytes& u32(uint32_t v) { return put(v); }
    Bytes& i32(int32_t v) { return put(v); }
    Bytes& u64(uint64_t v) { return put(v); }
    Bytes& f32(float v) { return put(v); }
    Bytes& f64(double v) { return put(v); }
    Bytes& raw(std::initializer_list<uint8_t> values)
    {
        bytes_.insert(bytes_.end(), values.begin(), values.end());
        return *this;
    }
    Bytes& text(const std::string& s)
    {
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& append(const std::vector<uint8_t>& more)
    {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        return *this;
    }
    const std::vector<uint8_t>& get() const { return bytes_; }
    operator const std::vector<uint8_t>&() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

} // namespace pilotdeck::test
