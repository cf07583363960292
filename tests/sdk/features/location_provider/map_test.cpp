/*
 * Checks the map handles and the byte body of a bitmap map. sampleMap() and sampleBody() describe
 * the same 4 × 2 grid, once as an object and once as bytes, so writing is checked by comparing the
 * two and reading by decoding the body. Copies of a handle share one underlying map, and a handle
 * may also hold none, in which case writing and the accessors called here fail.
 */
#include "features/location_provider/map.h"

#include "features/location_provider/bitmap_map.h"
#include "features/location_provider/points_map.h"
#include "support/serialized_bytes.h"
#include "system/io/memory_read_stream.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vemo::features::location_provider {
namespace {

using pilotdeck::test::Bytes;
using pilotdeck::test::serializedBytes;
using system::io::BufferOwnership;
using system::io::MemoryReadStream;

std::vector<uint8_t> eightCells() { return {1, 2, 3, 4, 5, 6, 7, 8}; }

BitmapMap sampleMap()
{
    BitmapMap map;
    map.setMapData(core::Vector2f(-10, -5), Eigen::Vector2i(4, 2), 0.05f, eightCells(), 99);
    return map;
}

std::vector<uint8_t> sampleBody()
{
    // The header is x, y, columns, rows, resolution and cell count, four bytes per field, followed
    // by the 8 cells: 32 bytes in all. The timestamp 99 of sampleMap() has no place in it.
    return Bytes().f32(-10).f32(-5).i32(4).i32(2).f32(0.05f).u32(8).append(eightCells());
}

TEST(MapBody, a_fresh_bitmap_writes_24_zero_bytes)
{
    bool ok = false;
    // Six header fields of four bytes, zero in a fresh map, and no cells after them: 24 bytes.
    EXPECT_EQ(serializedBytes(BitmapMap(), &ok), std::vector<uint8_t>(24, 0));
    EXPECT_TRUE(ok);
}

TEST(MapBody, a_filled_bitmap_writes_its_fields_in_order)
{
    EXPECT_EQ(serializedBytes(sampleMap()), sampleBody());
}

TEST(MapBody, reading_into_an_empty_handle_makes_a_bitmap_map)
{
    const std::vector<uint8_t> body = sampleBody();
    MemoryReadStream stream(body, BufferOwnership::Borrow);
    Map map;
    ASSERT_TRUE(map.deserialize(stream));
    ASSERT_FALSE(map.isNull());
    EXPECT_EQ(map.getMapType(), MapType::Bitmap);
    EXPECT_EQ(map.getMapResolution(), core::Vector2f(0.05f, 0.05f));
    EXPECT_FLOAT_EQ(map.getMapArea().x, -10);
    EXPECT_FLOAT_EQ(map.getMapArea().y, -5);
    EXPECT_FLOAT_EQ(map.getMapArea().width, 0.2f);
    EXPECT_FLOAT_EQ(map.getMapArea().height, 0.1f);
    EXPECT_EQ(map.getMapData(), eightCells());
    // The body carries no timestamp, so a map read from it reports 0.
    EXPECT_EQ(map.getMapTimestamp(), 0u);
    EXPECT_TRUE(stream.endOfStream());
}

TEST(MapBody, truncated_or_inconsistent_bodies_fail_and_leave_the_map_as_it_was)
{
    const std::vector<uint8_t> body = sampleBody();
    // Two cases pass a plain count check. The negative grid gives -2 × -3 = 6, which equals its
    // count, so the sign has to be tested by itself. 65536 × 65535 is 0xffff0000, also equal to
    // its count, so only the missing cell bytes refuse it.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } const cases[] = {
        {"ends after 10 bytes", std::vector<uint8_t>(body.begin(), body.begin() + 10)},
        {"fewer cells than the grid", Bytes().f32(0).f32(0).i32(4).i32(2).f32(1).u32(7).append(std::vector<uint8_t>(7))},
        {"more cells than the grid", Bytes().f32(0).f32(0).i32(1).i32(1).f32(1).u32(2).raw({1, 2})},
        {"negative grid", Bytes().f32(0).f32(0).i32(-2).i32(-3).f32(1).u32(6).append(std::vector<uint8_t>(6))},
        {"count beyond the stream", Bytes().f32(0).f32(0).i32(65536).i32(65535).f32(1).u32(0xffff0000u)},
    };
    for (const Case& c : cases) {
        BitmapMap map = sampleMap();
        MemoryReadStream stream(c.bytes, BufferOwnership::Borrow);
        EXPECT_FALSE(map.deserialize(stream)) << c.what;
        EXPECT_EQ(map.getMapData(), eightCells()) << c.what;
        EXPECT_EQ(map.getMapDimension(), Eigen::Vector2i(4, 2)) << c.what;
        EXPECT_EQ(map.getMapPosition(), core::Vector2f(-10, -5)) << c.what;
        EXPECT_EQ(map.getMapTimestamp(), 99u) << c.what;
    }
}

TEST(MapBody, an_empty_handle_writes_nothing_and_fails)
{
    // Starts as true, so the false below must come from the failed write.
    bool ok = true;
    EXPECT_TRUE(serializedBytes(Map(), &ok).empty());
    EXPECT_FALSE(ok);
}

TEST(MapBody, copies_share_the_map)
{
    BitmapMap first;
    Map second = first;
    first.setMapData(core::Vector2f(1, 1), Eigen::Vector2i(1, 1), 1, {5}, 3);
    EXPECT_EQ(second.getMapData(), std::vector<uint8_t>{5});
    // Writing through one handle must show in the other, since both refer to the same cells.
    second.getMapData()[0] = 6;
    EXPECT_EQ(first.getCell(0, 0), 6);
    EXPECT_EQ(serializedBytes(first), serializedBytes(second));
}

TEST(MapBody, accessors_of_an_empty_handle_throw_instead_of_crashing)
{
    const Map map;
    EXPECT_THROW(map.getMapData(), std::logic_error);
    // Converting an empty handle succeeds and gives another empty one; it is getCell that throws.
    EXPECT_THROW(BitmapMap(map).getCell(0, 0), std::logic_error);
    EXPECT_TRUE(BitmapMap(PointsMap(1)).isNull());
}

} // namespace
} // namespace vemo::features::location_provider
