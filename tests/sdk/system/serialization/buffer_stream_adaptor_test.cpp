/*
 * Checks a stream laid over a caller's byte vector. Writes append to that vector and reads advance
 * a separate position, so one adaptor can take data in and hand it back from the start. Reads are
 * all or nothing, and seeking is refused. The last test sends a real map body through the adaptor
 * both ways.
 */
#include "system/serialization/buffer_stream_adaptor.h"

#include "features/location_provider/bitmap_map.h"
#include "system/io/exact_io.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vemo::system::serialization {
namespace {

TEST(BufferStreamAdaptor, short_read_moves_nothing_then_the_rest_reads)
{
    std::vector<uint8_t> bytes = {1, 2, 3, 4, 5};
    BufferStreamAdaptor stream(bytes);
    uint8_t out[8] = {};
    // Eight bytes are asked for and five exist, so nothing is copied and the position stays 0. The
    // five can therefore still be read next.
    EXPECT_EQ(stream.read(out, 8), 0);
    EXPECT_EQ(stream.tell(), 0);
    EXPECT_EQ(stream.read(out, 5), 5);
    EXPECT_EQ(out[4], 5);
    EXPECT_TRUE(stream.endOfStream());
    EXPECT_EQ(stream.read(out, 0), 0);
    // exactRead turns the short count of 0 into an exception.
    EXPECT_THROW(io::exactRead(out, stream, 1), std::runtime_error);
}

TEST(BufferStreamAdaptor, writes_append_at_the_end_and_reads_continue_at_their_position)
{
    std::vector<uint8_t> bytes = {1, 2, 3, 4};
    BufferStreamAdaptor stream(bytes);
    uint8_t out[4] = {};
    ASSERT_EQ(stream.read(out, 2), 2);
    const uint8_t more[] = {9, 8};
    EXPECT_EQ(stream.write(more, 2), 2);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3, 4, 9, 8}));
    EXPECT_EQ(stream.tell(), 2);
    // Reading goes on at offset 2 and crosses into the appended data: 3, 4, 9, 8.
    ASSERT_EQ(stream.read(out, 4), 4);
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[3], 8);
}

TEST(BufferStreamAdaptor, appending_its_own_bytes_copies_them_safely)
{
    std::vector<uint8_t> bytes(1000, 7);
    // Asks for a capacity equal to the size, so that the append has to reallocate. The source
    // pointer then points into the block being replaced, which is the case under test.
    bytes.shrink_to_fit();
    BufferStreamAdaptor stream(bytes);
    EXPECT_EQ(stream.write(bytes.data(), 1000), 1000);
    EXPECT_EQ(bytes.size(), 2000u);
    EXPECT_EQ(bytes.back(), 7);
}

TEST(BufferStreamAdaptor, reports_its_abilities_and_refuses_seeking)
{
    std::vector<uint8_t> bytes;
    BufferStreamAdaptor stream(bytes);
    EXPECT_TRUE(stream.isOpen());
    EXPECT_TRUE(stream.canRead());
    EXPECT_TRUE(stream.canWrite());
    EXPECT_FALSE(stream.canSeek());
    // An empty vector is at its end before any read.
    EXPECT_TRUE(stream.endOfStream());
    try {
        stream.seek(0, 0);
        ADD_FAILURE() << "seek did not throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "not supported");
    }
}

TEST(BufferStreamAdaptor, carries_a_map_body_there_and_back)
{
    using namespace vemo::features::location_provider;
    BitmapMap map;
    map.setMapData(core::Vector2f(-10, -5), Eigen::Vector2i(4, 2), 0.05f, {1, 2, 3, 4, 5, 6, 7, 8}, 0);
    std::vector<uint8_t> bytes;
    BufferStreamAdaptor stream(bytes);
    ASSERT_TRUE(map.serialize(stream));
    EXPECT_EQ(bytes.size(), 32u);
    Map read;
    // The same adaptor is used without a rewind: serialize moved the end of the vector, not the
    // read position, which is still at the map's first byte.
    ASSERT_TRUE(read.deserialize(stream));
    EXPECT_EQ(read.getMapData(), map.getMapData());
    EXPECT_EQ(read.getMapDimension(), Eigen::Vector2i(4, 2));
}

} // namespace
} // namespace vemo::system::serialization
