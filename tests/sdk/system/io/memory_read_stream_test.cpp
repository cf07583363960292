#include "system/io/memory_read_stream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace vemo::system::io {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(MemoryReadStream, reads_what_is_left_then_nothing)
{
    MemoryReadStream stream(Bytes{1, 2, 3, 4, 5}, BufferOwnership::Copy);
    EXPECT_TRUE(stream.isOpen());
    EXPECT_TRUE(stream.canRead());
    EXPECT_FALSE(stream.canWrite());
    EXPECT_TRUE(stream.canSeek());
    uint8_t buffer[8] = {};
    EXPECT_EQ(stream.read(buffer, 2), 2);
    EXPECT_FALSE(stream.endOfStream());
    EXPECT_EQ(stream.read(buffer, 8), 3);
    EXPECT_EQ(buffer[0], 3);
    EXPECT_EQ(buffer[2], 5);
    EXPECT_TRUE(stream.endOfStream());
    EXPECT_EQ(stream.read(buffer, 8), 0);
    EXPECT_EQ(stream.tell(), 5);
    EXPECT_EQ(stream.read(buffer, -1), 0);
    stream.close(); // does nothing
    EXPECT_TRUE(stream.isOpen());
}

TEST(MemoryReadStream, write_is_refused_and_changes_nothing)
{
    MemoryReadStream stream(Bytes{1, 2}, BufferOwnership::Copy);
    const uint8_t byte = 9;
    EXPECT_EQ(stream.write(&byte, 1), -1);
    EXPECT_EQ(stream.tell(), 0);
    EXPECT_EQ(stream.data()[0], 1);
}

TEST(MemoryReadStream, copy_mode_outlives_the_callers_buffer)
{
    auto* buffer = static_cast<uint8_t*>(std::malloc(3));
    std::memcpy(buffer, "xyz", 3);
    MemoryReadStream stream(buffer, 3, BufferOwnership::Copy);
    std::free(buffer);
    char out[3];
    ASSERT_EQ(stream.read(out, 3), 3);
    EXPECT_EQ(std::string(out, 3), "xyz");
}

TEST(MemoryReadStream, borrow_mode_reads_the_callers_bytes_in_place)
{
    const uint8_t buffer[] = {7, 8};
    MemoryReadStream stream(buffer, 2, BufferOwnership::Borrow);
    EXPECT_EQ(stream.data(), buffer);
    EXPECT_EQ(stream.length(), 2u);

    const Bytes vector{1, 2, 3};
    MemoryReadStream inPlace(vector, BufferOwnership::Borrow);
    EXPECT_EQ(inPlace.data(), vector.data());
}

TEST(MemoryReadStream, take_over_modes_release_the_buffer)
{
    // The leak checker fails this test if either buffer stays allocated.
    auto* freed = static_cast<uint8_t*>(std::malloc(4));
    std::memset(freed, 1, 4);
    auto* deleted = new uint8_t[4]{2, 2, 2, 2};
    {
        MemoryReadStream a(freed, 4, BufferOwnership::TakeFree);
        MemoryReadStream b(deleted, 4, BufferOwnership::TakeDelete);
        EXPECT_EQ(a.data(), freed);
        EXPECT_EQ(b.data(), deleted);
    }
}

TEST(MemoryReadStream, a_vector_is_never_released_by_the_stream)
{
    // Taking over a vector would free storage the vector still owns.
    const Bytes vector{1, 2, 3};
    for (BufferOwnership mode : {BufferOwnership::TakeFree, BufferOwnership::TakeDelete}) {
        { MemoryReadStream stream(vector, mode); }
        EXPECT_EQ(vector, (Bytes{1, 2, 3}));
    }
}

TEST(MemoryReadStream, range_constructor_copies)
{
    auto bytes = std::make_unique<uint8_t[]>(4);
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(10 + i);
    MemoryReadStream stream(bytes.get() + 1, bytes.get() + 3);
    bytes.reset();
    uint8_t out[4] = {};
    EXPECT_EQ(stream.read(out, 4), 2);
    EXPECT_EQ(out[0], 11);
    EXPECT_EQ(out[1], 12);
}

TEST(MemoryReadStream, empty_stream_is_at_its_end)
{
    MemoryReadStream stream(nullptr, 0, BufferOwnership::Copy);
    uint8_t byte;
    EXPECT_TRUE(stream.endOfStream());
    EXPECT_EQ(stream.read(&byte, 1), 0);
    EXPECT_EQ(stream.length(), 0u);
}

} // namespace
} // namespace vemo::system::io
