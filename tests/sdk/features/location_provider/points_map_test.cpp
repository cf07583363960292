/*
 * Checks the grid that a points map derives from its points, and the byte body that stores the
 * points but not the grid. The grid follows the points: a change made through resize() or
 * pointAt() shows the next time the grid is read. Where circles are marked, the cell count is
 * compared with expectedMarks(), which measures the distance from each cell centre directly. The
 * body tests cover an exact layout, the limits on tags, and damaged input.
 */
#include "features/location_provider/points_map.h"

#include "features/location_provider/bitmap_map.h"

#include "support/serialized_bytes.h"
#include "system/io/memory_read_stream.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vemo::features::location_provider {
namespace {

using pilotdeck::test::Bytes;
using pilotdeck::test::serializedBytes;
using system::io::BufferOwnership;
using system::io::MemoryReadStream;

// Grows the map one point at a time and writes into the new last slot, since resize() must make
// room before pointAt() may use the index. The timestamp is 7.
PointsMap withPoints(std::initializer_list<PointPDF> points)
{
    PointsMap map(7);
    for (const PointPDF& p : points) {
        map.resize(map.getPointCount() + 1);
        map.pointAt(map.getPointCount() - 1) = p;
    }
    return map;
}

PointPDF point(double x, double y, double z, float r) { return PointPDF{1, core::Location{x, y, z}, r, {}}; }

// Cells whose centre lies within r of the point, counted directly.
size_t expectedMarks(const Map& map, const PointPDF& p)
{
    const double ox = map.getMapArea().x;
    const double oy = map.getMapArea().y;
    const double res = map.getMapResolution().x();
    size_t marks = 0;
    for (int cy = 0; cy < map.getMapDimension().y(); ++cy) {
        for (int cx = 0; cx < map.getMapDimension().x(); ++cx) {
            const double dx = ox + (cx + 0.5) * res - p.location.x;
            const double dy = oy + (cy + 0.5) * res - p.location.y;
            // The height of the point counts in the distance, so the circle on the floor shrinks
            // as z grows and is gone once z exceeds the radius.
            if (std::sqrt(dx * dx + dy * dy + p.location.z * p.location.z) <= p.circular_error_probability) ++marks;
        }
    }
    return marks;
}

size_t marked(const Map& map)
{
    size_t n = 0;
    // Marked cells hold 255.
    for (uint8_t cell : map.getMapData()) n += cell == 255 ? 1 : 0;
    return n;
}

TEST(PointsMap, a_new_map_has_resolution_005_and_no_grid)
{
    PointsMap map(3);
    EXPECT_EQ(map.getMapResolution(), core::Vector2f(0.05f, 0.05f));
    EXPECT_EQ(map.getMapDimension(), Eigen::Vector2i(0, 0));
    EXPECT_TRUE(map.getMapData().empty());
    EXPECT_EQ(map.getMapTimestamp(), 3u);
    EXPECT_EQ(map.getMapType(), MapType::Points);
}

TEST(PointsMap, one_point_gives_a_six_by_six_grid_with_its_circle_marked)
{
    PointsMap map = withPoints({point(1, 1, 0, 0.1f)});
    // The grid spans the circle plus one cell on either side: it starts at 1 - 0.1 - 0.05 = 0.85
    // and is 0.2 + 0.1 = 0.3 m wide, which is 6 cells of 0.05 m.
    EXPECT_EQ(map.getMapDimension(), Eigen::Vector2i(6, 6));
    EXPECT_NEAR(map.getMapArea().x, 0.85, 1e-5);
    EXPECT_NEAR(map.getMapArea().width, 0.3, 1e-5);
    EXPECT_EQ(map.getMapPosition(), core::Vector2f(map.getMapArea().x, map.getMapArea().y));
    EXPECT_EQ(marked(map), expectedMarks(map, map.pointAt(0)));
    // Without this, the comparison above would also hold if both counts were 0.
    EXPECT_GT(marked(map), 0u);
}

TEST(PointsMap, cells_in_the_last_column_and_row_are_marked_when_within_the_radius)
{
    // Origin 0.835: column 5 has its centre at x 1.11 and row 3 at y 1.01,
    // about 0.1105 from the point, within 0.115; the last cell of each range.
    PointsMap map = withPoints({point(1, 1, 0, 0.115f)});
    const int columns = map.getMapDimension().x();
    // Row 3, column 5; the next line checks the mirrored cell in row 5, column 3.
    EXPECT_EQ(map.getMapData()[static_cast<size_t>(3 * columns + 5)], 255);
    EXPECT_EQ(map.getMapData()[static_cast<size_t>(5 * columns + 3)], 255);
    EXPECT_EQ(marked(map), expectedMarks(map, map.pointAt(0)));
}

TEST(PointsMap, two_points_far_apart_each_mark_their_own_cells)
{
    PointsMap map = withPoints({point(0, 0, 0, 0.1f), point(3, 2, 0, 0.2f)});
    EXPECT_GE(map.getMapArea().x + map.getMapArea().width, 3.2f);
    EXPECT_GE(map.getMapArea().y + map.getMapArea().height, 2.2f);
    // The two counts may be added only because the circles are far apart; a cell shared by both
    // would be counted twice here but marked once.
    EXPECT_EQ(marked(map), expectedMarks(map, map.pointAt(0)) + expectedMarks(map, map.pointAt(1)));
}

TEST(PointsMap, a_point_above_the_floor_marks_nothing)
{
    // Even the floor cell right below the point is 0.1 m away, twice the radius.
    PointsMap map = withPoints({point(1, 1, 0.1, 0.05f)});
    EXPECT_EQ(marked(map), 0u);
}

TEST(PointsMap, a_grid_too_large_to_hold_stays_empty)
{
    // 2,000,000 m at 0.05 m per cell would be 40 million cells per side. The grid is left empty
    // instead, and so is that of the point whose x is not a number.
    PointsMap map = withPoints({point(-1e6, -1e6, 0, 0.1f), point(1e6, 1e6, 0, 0.1f)});
    EXPECT_EQ(map.getMapDimension(), Eigen::Vector2i(0, 0));
    EXPECT_TRUE(map.getMapData().empty());
    PointsMap odd = withPoints({point(std::nan(""), 0, 0, 0.1f)});
    EXPECT_EQ(odd.getMapDimension(), Eigen::Vector2i(0, 0));
}

TEST(PointsMap, changing_points_rebuilds_the_grid_on_next_use)
{
    PointsMap map = withPoints({point(1, 1, 0, 0.1f)});
    // Held by value, so the rebuild below cannot change it.
    const core::RectangleF before = map.getMapArea();
    // Assigning through the reference from pointAt() is the only step here: no further call tells
    // the map that a point has moved.
    map.pointAt(0).location.x = 5;
    EXPECT_NEAR(map.getMapArea().x, before.x + 4, 1e-4);
}

TEST(PointsMap, body_is_golden_and_round_trips_without_z)
{
    PointsMap map(0x0102030405060708ull);
    map.resize(1);
    // The values 1.5, -2.25 and 0.125 fit a float exactly, so they survive the narrower fields of
    // the body. The z of 0.7 is not written and reads back as 0.
    map.pointAt(0) = PointPDF{9, core::Location{1.5, -2.25, 0.7}, 0.125f, {"ab", ""}};
    // Timestamp, resolution and point count come first. A point is then its id, x, y, radius and a
    // two-byte tag count, and each tag has a two-byte length before its text, so an empty tag
    // still takes two bytes.
    const std::vector<uint8_t> expected = Bytes()
                                              .u64(0x0102030405060708ull)
                                              .f32(0.05f)
                                              .u32(1)
                                              .u32(9)
                                              .f32(1.5f)
                                              .f32(-2.25f)
                                              .f32(0.125f)
                                              .u16(2)
                                              .u16(2)
                                              .text("ab")
                                              .u16(0);
    ASSERT_EQ(serializedBytes(map), expected);
    MemoryReadStream stream(expected, BufferOwnership::Borrow);
    PointsMap read;
    ASSERT_TRUE(read.deserialize(stream));
    EXPECT_EQ(read.getMapTimestamp(), 0x0102030405060708ull);
    ASSERT_EQ(read.getPointCount(), 1u);
    EXPECT_EQ(read.pointAt(0).id, 9u);
    EXPECT_EQ(read.pointAt(0).location.y, -2.25);
    EXPECT_EQ(read.pointAt(0).location.z, 0);
    EXPECT_EQ(read.pointAt(0).tags, (std::vector<std::string>{"ab", ""}));
    // The body has no cells, so this grid was built from the points just read.
    EXPECT_GT(read.getMapDimension().x(), 0);
}

TEST(PointsMap, more_than_255_tags_fail_to_write)
{
    PointsMap map(0);
    map.resize(1);
    // 255 tags is the largest count accepted, although the two-byte field could hold more.
    map.pointAt(0).tags.assign(255, "t");
    bool ok = false;
    const std::vector<uint8_t> bytes = serializedBytes(map, &ok);
    EXPECT_TRUE(ok);
    MemoryReadStream stream(bytes, BufferOwnership::Borrow);
    PointsMap read;
    ASSERT_TRUE(read.deserialize(stream));
    EXPECT_EQ(read.pointAt(0).tags.size(), 255u);
    // The refused point's id, x, y and radius are written before its count refuses it.
    map.pointAt(0) = PointPDF{9, core::Location{1.5, -2.25, 0}, 0.125f, std::vector<std::string>(256, "t")};
    EXPECT_EQ(serializedBytes(map, &ok),
              Bytes().u64(0).f32(0.05f).u32(1).u32(9).f32(1.5f).f32(-2.25f).f32(0.125f).get());
    EXPECT_FALSE(ok);
    // A tag of 65536 characters is one more than a two-byte length can express.
    map.pointAt(0).tags.assign(1, std::string(65536, 'x'));
    serializedBytes(map, &ok);
    EXPECT_FALSE(ok);
}

TEST(PointsMap, damaged_bodies_fail_without_reading_past_their_end)
{
    // A whole timestamp and resolution, 12 bytes, so the first three bodies fail in the points
    // that follow.
    const Bytes head = Bytes().u64(1).f32(0.05f);
    // In order: a point count with no points behind it, 65535 tags with none present, a tag that
    // claims 10 bytes where 5 follow, and a body that ends inside the timestamp. The counts and
    // lengths come from the input, so they cannot be relied on until the bytes are there.
    const std::vector<std::vector<uint8_t>> bodies = {
        Bytes(head).u32(0xffffffffu),
        Bytes(head).u32(1).u32(1).f32(0).f32(0).f32(0).u16(0xffff),
        Bytes(head).u32(1).u32(1).f32(0).f32(0).f32(0).u16(1).u16(10).text("short"),
        std::vector<uint8_t>(5),
    };
    for (const std::vector<uint8_t>& body : bodies) {
        MemoryReadStream stream(body, BufferOwnership::Borrow);
        PointsMap map(4);
        EXPECT_FALSE(map.deserialize(stream));
    }
}

TEST(PointsMap, converting_another_map_type_gives_an_empty_handle)
{
    EXPECT_TRUE(PointsMap(Map(BitmapMap())).isNull());
    const PointsMap original(5);
    // Braces are needed: with parentheses this line would declare a function instead of a
    // variable.
    const PointsMap shared{Map(original)};
    // The same implementation pointer shows that going through Map and back shares the points map
    // and does not copy it.
    EXPECT_EQ(shared.getImpl(), original.getImpl());
}

} // namespace
} // namespace vemo::features::location_provider
