/*
 * Paints disks, capsules and polylines into a small map and compares the result with pictures
 * drawn in text. Each case starts from a fresh canvas, paints it and turns it into ten strings, so
 * a failure shows the shape. The cells are 1 m wide, so coordinates and radii in metres read
 * directly as cells.
 */
#include "controller/grid_map/brush_painting.h"

#include "grid_piece.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {
namespace {

using core::Vector2f;
using features::location_provider::BitmapMap;
using pilotdeck::test::gridPiece;

// A 10 × 10 map of 1 m cells at (0, 0), all 0.
BitmapMap canvas() { return gridPiece(0, 0, 1, 10, 10, {}, 0); }

// Row 0 first; '#' for a painted cell.
std::vector<std::string> picture(const BitmapMap& map)
{
    // A cell counts as painted when it is not 0, so pictures show the shape and say nothing about
    // the value.
    std::vector<std::string> rows;
    for (uint32_t row = 0; row < 10; ++row) {
        std::string line;
        for (uint32_t column = 0; column < 10; ++column) line += map.getCell(column, row) == 0 ? '.' : '#';
        rows.push_back(line);
    }
    return rows;
}

// Pads with unpainted rows, which lets an expected picture stop at its last painted row.
std::vector<std::string> blank(std::vector<std::string> rows)
{
    rows.resize(10, "..........");
    return rows;
}

TEST(BrushPainting, disks_fill_rows_out_to_the_radius)
{
    BitmapMap map = canvas();
    // The centre falls in cell (5, 5). One row away the half width is the root of 4 - 1, about
    // 1.73, and paints 2 cells to each side; two rows away it is 0 and leaves one cell.
    paintDisk(map, Vector2f(5.5f, 5.5f), 2, -100);
    EXPECT_EQ(blank({"..........", "..........", "..........",
                     ".....#....",
                     "...#####..",
                     "...#####..",
                     "...#####..",
                     ".....#...."}),
              picture(map));
    // The map stores bytes, so -100 is read back as 156.
    EXPECT_EQ(static_cast<uint8_t>(-100), map.getCell(5, 5));

    BitmapMap dot = canvas();
    // The centre cell is found by rounding down, 2.7 to column 2, and it is painted even with a
    // radius below half a cell.
    paintDisk(dot, Vector2f(2.7f, 1.2f), 0.4f, 9);
    EXPECT_EQ(blank({"..........", "..#......."}), picture(dot));
}

TEST(BrushPainting, capsules_fill_the_band_around_the_segment)
{
    BitmapMap map = canvas();
    // Painted around A's nearest cell corner, (3, 6).
    paintCapsule(map, Vector2f(7.5f, 5.5f), Vector2f(2.5f, 5.5f), 1, 9);
    EXPECT_EQ(blank({"..........", "..........", "..........", "..........", "..........",
                     "...######.",
                     "..########",
                     "...######."}),
              picture(map));

    // Below half a cell the band is still half a cell wide: one row.
    BitmapMap thin = canvas();
    paintCapsule(thin, Vector2f(1, 2), Vector2f(6, 2), 0.2f, 9);
    EXPECT_EQ(blank({"..........", "..........", ".######..."}), picture(thin));
}

TEST(BrushPainting, ends_closer_than_a_cell_paint_a_disk_at_the_smaller_x)
{
    BitmapMap capsule = canvas();
    // The ends are about 0.63 m apart, less than a cell. The point given second has the smaller x
    // and becomes the centre.
    paintCapsule(capsule, Vector2f(5.7f, 5.5f), Vector2f(5.1f, 5.7f), 1, 9);
    BitmapMap disk = canvas();
    paintDisk(disk, Vector2f(5.1f, 5.7f), 1, 9);
    EXPECT_EQ(picture(disk), picture(capsule));
}

TEST(BrushPainting, strokes_partly_outside_the_map_paint_only_its_cells)
{
    BitmapMap map = canvas();
    // Cells stand for points as far from the first point as they are from its
    // nearest cell corner, (-3, 9): the stroke at y 8.5 fills row 9.
    paintPolyline(map, {Vector2f(-3, 8.5f), Vector2f(1.5f, 8.5f), Vector2f(1.5f, 14)}, 0.6f, 9);
    // The centre cell is (9, -1), outside the map, so just the part of the disk in rows 0 and 1
    // appears.
    paintDisk(map, Vector2f(9.6f, -0.5f), 1.5f, 9);
    EXPECT_EQ((std::vector<std::string>{"........##", ".........#", "..........", "..........", "..........",
                                        "..........", "..........", "..........", "..........", "###......."}),
              picture(map));
    // Cells beyond the edge must be skipped without growing the data.
    EXPECT_EQ(100u, map.getMapData().size());
}

TEST(BrushPainting, polylines_of_no_and_one_point_and_maps_without_cells)
{
    BitmapMap none = canvas();
    paintPolyline(none, {}, 1, 9);
    EXPECT_EQ(blank({}), picture(none));

    BitmapMap one = canvas();
    paintPolyline(one, {Vector2f(5.5f, 5.5f)}, 2, 9);
    BitmapMap disk = canvas();
    paintDisk(disk, Vector2f(5.5f, 5.5f), 2, 9);
    EXPECT_EQ(picture(disk), picture(one));

    BitmapMap empty;
    paintPolyline(empty, {Vector2f(0, 0), Vector2f(3, 3)}, 1, 9);
    EXPECT_TRUE(empty.getMapData().empty());
    BitmapMap shortData = canvas();
    // The map still claims 100 cells but holds 50. The disk's rows would fit in those 50, yet
    // nothing is painted.
    shortData.getMapData().resize(50);
    paintDisk(shortData, Vector2f(5, 1), 1, 9);
    EXPECT_EQ(std::vector<uint8_t>(50, 0), shortData.getMapData());
}

TEST(BrushPainting, bounding_rectangles_span_the_points)
{
    const core::RectangleF none = boundingRectOfPoints({});
    EXPECT_EQ(0, none.width + none.height + none.x + none.y);
    // x runs from -3 to 2 and y from -1 to 4, hence 5 by 5 from the corner (-3, -1).
    const core::RectangleF rect = boundingRectOfPoints({Vector2f(2, -1), Vector2f(-3, 4), Vector2f(0, 0)});
    EXPECT_EQ(-3, rect.x);
    EXPECT_EQ(-1, rect.y);
    EXPECT_EQ(5, rect.width);
    EXPECT_EQ(5, rect.height);
}

} // namespace
} // namespace vemo::kairon::pilot_deck
