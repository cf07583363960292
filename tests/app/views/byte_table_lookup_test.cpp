/*
 * Runs a table lookup over byte runs of several lengths and compares the result with plain
 * indexing.
 */
#include "views/byte_table_lookup.h"

#include <gtest/gtest.h>

#include <vector>

namespace vemo::robot_platforms::kairon::gui {
namespace {

TEST(ByteTableLookup, every_byte_maps_through_the_table_in_whole_blocks_and_the_tail)
{
    std::array<uint8_t, 256> table{};
    // Since 3 is odd, the 256 entries all differ modulo 256, so a wrong index cannot pass by
    // chance.
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(255 - i * 3);
    // Empty, shorter than a block, whole blocks, blocks and a tail, from an odd start.
    for (const size_t count : {size_t{0}, size_t{63}, size_t{64}, size_t{256}, size_t{64 * 5 + 37}}) {
        std::vector<uint8_t> in(count + 1);
        for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<uint8_t>(i * 7 + 3);
        std::vector<uint8_t> out(count + 2, 0xAA);
        // Both pointers skip one byte, which leaves an 0xAA on either side of the output to show a
        // write out of range.
        lookUpBytes(in.data() + 1, out.data() + 1, count, table);
        for (size_t i = 0; i < count; ++i) ASSERT_EQ(out[i + 1], table[in[i + 1]]) << count << ": " << i;
        EXPECT_EQ(out.front(), 0xAA) << count;
        EXPECT_EQ(out.back(), 0xAA) << count;
    }
}

} // namespace
} // namespace vemo::robot_platforms::kairon::gui
