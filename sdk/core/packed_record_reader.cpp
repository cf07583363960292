/*
 * Walks a byte range with one moving position. Integer, float and double reads go through
 * getLittleEndian, which checks the length before it touches the data, so a read that throws
 * leaves the position where it was.
 */
#include "core/packed_record_reader.h"

#include <cstring>
#include <stdexcept>

namespace vemo::core {

uint64_t PackedRecordReader::getLittleEndian(size_t width) {
    if (remaining() < width) {
        throw std::invalid_argument("value");
    }
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) {
        // Widened before the shift, since a byte promoted to int could not be shifted by 32 or
        // more. Bytes 34 12 (hex) give 0x1234.
        value |= static_cast<uint64_t>(data_[position_ + i]) << (8 * i);
    }
    position_ += width;
    return value;
}

float PackedRecordReader::getFloat() {
    const uint32_t bits = getUInt32();
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double PackedRecordReader::getDouble() {
    const uint64_t bits = getUInt64();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void PackedRecordReader::skip(size_t count) {
    if (remaining() < count) {
        throw std::invalid_argument("value");
    }
    position_ += count;
}

} // namespace vemo::core
