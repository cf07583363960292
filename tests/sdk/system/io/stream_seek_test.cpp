// One seek table for every stream: seekable streams land alike; the others refuse.
#include "support/stream_seek_table.h"
#include "system/io/memory_read_stream.h"
#include "system/io/file_stream.h"
#include "system/io/memory_write_stream.h"
#include "system/serialization/buffer_stream_adaptor.h"
#include "support/temp_folder.h"

#include <fstream>

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>

namespace vemo::system::io {
namespace {

// Each byte equals its own offset, 0 to 9, so the data has a known end position of 10.
std::vector<uint8_t> tenBytes()
{
    std::vector<uint8_t> bytes(10);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

TEST(StreamSeek, memory_read_stream_follows_the_common_table)
{
    MemoryReadStream stream(tenBytes(), BufferOwnership::Copy);
    pilotdeck::test::expectCommonSeeks(stream);
}

TEST(StreamSeek, memory_read_stream_clamps_to_its_bounds_and_ignores_unknown_origins)
{
    struct Case {
        // The cases show origin 0 counting from the start, 1 from the end and 2 from the current
        // position. Results are held to 0 through 10: from 5, an offset of -20 gives -15 and lands
        // at 0. From 4, adding 2147483647 exceeds int32_t, so the sum must not wrap to a negative
        // number, which would land at 0 instead of 10.
        int32_t start, origin, offset, position;
    } const cases[] = {
        {0, 1, 3, 10},   // end + 3: past the end
        {0, 0, 20, 10},  {5, 2, -20, 0}, {0, 1, -20, 0},
        {4, 5, 1, 4},    // unknown origin stays
        {4, -1, 1, 4},
        {4, 2, 2147483647, 10},
        {0, 1, -2147483647 - 1, 0},
    };
    MemoryReadStream stream(tenBytes(), BufferOwnership::Copy);
    for (const Case& c : cases) {
        // An absolute seek sets the start, so no case depends on where the previous one ended.
        stream.seek(0, c.start);
        stream.seek(c.origin, c.offset);
        EXPECT_EQ(stream.tell(), c.position) << c.origin << ", " << c.offset;
    }
}

TEST(StreamSeek, memory_write_stream_refuses_every_seek)
{
    MemoryWriteStream stream;
    const std::vector<uint8_t> bytes = tenBytes();
    stream.write(bytes.data(), 10);
    for (const pilotdeck::test::SeekCase& c : pilotdeck::test::commonSeekCases()) {
        try {
            stream.seek(c.origin, c.offset);
            // ADD_FAILURE records the failure without leaving the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "seek did not throw";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "not supported");
        }
    }
    // The position is still where the ten written bytes left it, so a refused seek has no side
    // effect.
    EXPECT_EQ(stream.tell(), 10);
}

TEST(StreamSeek, file_stream_follows_the_common_table)
{
    pilotdeck::test::TempFolder folder;
    const std::vector<uint8_t> bytes = tenBytes();
    // The ofstream is a temporary that is destroyed at the end of this statement. That flushes and
    // closes the file before FileStream opens it.
    std::ofstream(folder.file("ten.bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    FileStream stream;
    ASSERT_TRUE(stream.open(folder.file("ten.bin"), FileStream::OpenRead));
    pilotdeck::test::expectCommonSeeks(stream);
}

TEST(StreamSeek, buffer_stream_adaptor_refuses_every_seek)
{
    std::vector<uint8_t> bytes = tenBytes();
    serialization::BufferStreamAdaptor stream(bytes);
    for (const pilotdeck::test::SeekCase& c : pilotdeck::test::commonSeekCases()) {
        EXPECT_THROW(stream.seek(c.origin, c.offset), std::runtime_error);
    }
    // The vector holds ten bytes, yet the position is 0: it counts what has been read, and nothing
    // has.
    EXPECT_EQ(stream.tell(), 0);
}

} // namespace
} // namespace vemo::system::io
