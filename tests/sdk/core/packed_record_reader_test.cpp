/*
 * Writes fields with the record writer and reads them back in the same order, since the bytes
 * carry no tags or types.
 */
#include "core/packed_record_reader.h"
#include "core/packed_record_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace vemo::core {
namespace {

TEST(PackedRecordReader, reads_back_little_endian_fields_and_refuses_reading_past_the_end) {
    std::vector<uint8_t> bytes;
    PackedRecordWriter writer(bytes);
    writer.putInt32(-2);
    writer.putFloat(1.5f);
    writer.putUInt64(0x0102030405060708ull);
    writer.putDouble(-0.25);
    writer.putZeros(2);
    EXPECT_EQ((std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4));
    // Offset 8 follows the 4-byte int and the 4-byte float; the low byte 08 comes first.
    EXPECT_EQ(0x08, bytes[8]);

    PackedRecordReader reader(bytes.data(), bytes.size());
    EXPECT_EQ(-2, reader.getInt32());
    EXPECT_EQ(1.5f, reader.getFloat());
    EXPECT_EQ(0x0102030405060708ull, reader.getUInt64());
    EXPECT_EQ(-0.25, reader.getDouble());
    // 26 bytes were written and 4 + 4 + 8 + 8 read, which leaves the two zeros.
    EXPECT_EQ(2u, reader.remaining());
    EXPECT_THROW(reader.getUInt32(), std::invalid_argument);
    EXPECT_THROW(reader.skip(3), std::invalid_argument);
    // A refused read or skip must not move the position.
    EXPECT_EQ(2u, reader.remaining());
}

} // namespace
} // namespace vemo::core
