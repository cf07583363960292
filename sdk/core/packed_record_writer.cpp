/*
 * Splits wider values into bytes with shifts, so the result does not depend on the host's byte
 * order. Floats and doubles go out as their raw bits.
 */
#include "core/packed_record_writer.h"

#include <cstring>

namespace vemo::core {

// With width 2, 0x1234 appends 34, then 12 (hex).
void PackedRecordWriter::putLittleEndian(uint64_t value, int width) {
    for (int i = 0; i < width; ++i) {
        out_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void PackedRecordWriter::putFloat(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    putUInt32(bits);
}

void PackedRecordWriter::putDouble(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    putUInt64(bits);
}

} // namespace vemo::core
