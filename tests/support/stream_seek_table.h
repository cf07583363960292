// The seek cases every seekable IStream answers alike, with fseek's
// convention (origin 1 is end + offset), on a stream holding the bytes 0..9.
// Stream tests include it to run one table against every stream.
#pragma once

#include "system/io/i_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pilotdeck::test {

struct SeekCase {
    int32_t start; // position reached with origin 0 first
    int32_t origin;
    int32_t offset;
    int32_t position; // expected tell() afterwards
};

inline const std::vector<SeekCase>& commonSeekCases()
{
    static const std::vector<SeekCase> cases = {
        {0, 0, 3, 3},   {5, 0, 0, 0},   {0, 1, 0, 10}, {0, 1, -3, 7}, {0, 1, -10, 0},
        {9, 1, -1, 9},  {4, 2, 2, 6},   {4, 2, -4, 0}, {4, 2, 0, 4},  {0, 2, 10, 10},
    };
    return cases;
}

// Runs the table on a stream over the bytes 0..9; after each seek the next
// byte read must be the one at the new position.
inline void expectCommonSeeks(vemo::system::io::IStream& stream)
{
    for (const SeekCase& c : commonSeekCases()) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " seek(" << c.origin << ", " << c.offset << ")");
        stream.seek(0, c.start);
        stream.seek(c.origin, c.offset);
        ASSERT_EQ(stream.tell(), c.position);
        uint8_t byte = 0xee;
        const int32_t got = stream.read(&byte, 1);
        if (c.position < 10) {
            EXPECT_EQ(got, 1);
            EXPECT_EQ(byte, c.position);
        } else {
            EXPECT_EQ(got, 0);
            EXPECT_TRUE(stream.endOfStream());
        }
    }
}

} // namespace pilotdeck::test
