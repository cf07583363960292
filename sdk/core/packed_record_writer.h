// Appends the fields of fixed-size records to a byte vector, little-endian and
// without padding, for values that travel packed inside a blob. One caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vemo::core {

class PackedRecordWriter {
public:
    explicit PackedRecordWriter(std::vector<uint8_t>& out) : out_(out) {}

    void putUInt8(uint8_t value) { out_.push_back(value); }
    void putUInt16(uint16_t value) { putLittleEndian(value, 2); }
    void putUInt32(uint32_t value) { putLittleEndian(value, 4); }
    void putUInt64(uint64_t value) { putLittleEndian(value, 8); }
    void putInt16(int16_t value) { putUInt16(static_cast<uint16_t>(value)); }
    void putInt32(int32_t value) { putUInt32(static_cast<uint32_t>(value)); }
    void putInt64(int64_t value) { putUInt64(static_cast<uint64_t>(value)); }
    void putFloat(float value);
    void putDouble(double value);
    void putZeros(size_t count) { out_.insert(out_.end(), count, 0); }

private:
    void putLittleEndian(uint64_t value, int width);

    std::vector<uint8_t>& out_;
};

} // namespace vemo::core
