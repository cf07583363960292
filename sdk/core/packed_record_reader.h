// Reads the fields of fixed-size little-endian records out of a byte range;
// reading past the end throws std::invalid_argument("value"). One caller.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo::core {

class PackedRecordReader {
public:
    PackedRecordReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t getUInt8() { return static_cast<uint8_t>(getLittleEndian(1)); }
    uint16_t getUInt16() { return static_cast<uint16_t>(getLittleEndian(2)); }
    uint32_t getUInt32() { return static_cast<uint32_t>(getLittleEndian(4)); }
    uint64_t getUInt64() { return getLittleEndian(8); }
    int16_t getInt16() { return static_cast<int16_t>(getUInt16()); }
    int32_t getInt32() { return static_cast<int32_t>(getUInt32()); }
    int64_t getInt64() { return static_cast<int64_t>(getUInt64()); }
    float getFloat();
    double getDouble();
    void skip(size_t count);

    size_t remaining() const { return size_ - position_; }

private:
    uint64_t getLittleEndian(size_t width);

    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

} // namespace vemo::core
