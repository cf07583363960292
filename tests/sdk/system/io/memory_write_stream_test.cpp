#include "system/io/memory_write_stream.h"

#include <gtest/gtest.h>

#include <numeric>

namespace vemo::system::io {
namespace {

TEST(MemoryWriteStream, starts_with_512_bytes_of_room_and_nothing_written)
{
    MemoryWriteStream stream;
    EXPECT_EQ(stream.buffer().size(), 512u);
    EXPECT_EQ(stream.length(), 0u);
    EXPECT_EQ(stream.tell(), 0);
    EXPECT_TRUE(stream.isOpen());
    EXPECT_FALSE(stream.canRead());
    EXPECT_TRUE(stream.canWrite());
    EXPECT_FALSE(stream.canSeek());
    EXPECT_TRUE(stream.endOfStream());
}

TEST(MemoryWriteStream, grows_by_half_its_size)
{
    std::vector<uint8_t> bytes(600);
    std::iota(bytes.begin(), bytes.end(), 0);
    MemoryWriteStream stream;
    EXPECT_EQ(stream.write(bytes.data(), 600), 600);
    EXPECT_EQ(stream.buffer().size(), 768u);
    EXPECT_EQ(stream.tell(), 600);

    // 1500 needed: 768 -> 1152 -> 1728.
    EXPECT_EQ(stream.write(bytes.data(), 600), 600);
    EXPECT_EQ(stream.write(bytes.data(), 300), 300);
    EXPECT_EQ(stream.buffer().size(), 1728u);
    EXPECT_EQ(stream.length(), 1500u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), stream.buffer().begin() + 600));
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 300, stream.buffer().begin() + 1200));
}

TEST(MemoryWriteStream, many_small_writes_keep_every_byte_in_order)
{
    MemoryWriteStream stream;
    for (uint32_t i = 0; i < 100000; ++i) {
        const auto byte = static_cast<uint8_t>(i * 31);
        ASSERT_EQ(stream.write(&byte, 1), 1);
    }
    ASSERT_EQ(stream.length(), 100000u);
    for (uint32_t i = 0; i < 100000; ++i) ASSERT_EQ(stream.buffer()[i], static_cast<uint8_t>(i * 31));
}

TEST(MemoryWriteStream, empty_writes_and_reads_move_nothing)
{
    MemoryWriteStream stream;
    const uint8_t byte = 1;
    uint8_t out = 0;
    EXPECT_EQ(stream.write(&byte, 0), 0);
    EXPECT_EQ(stream.write(&byte, -4), 0);
    EXPECT_EQ(stream.write(nullptr, 4), 0);
    EXPECT_EQ(stream.read(&out, 1), -1);
    EXPECT_EQ(stream.length(), 0u);
}

} // namespace
} // namespace vemo::system::io
