#include "controller/grid_map/detail/capsule_painting.h"

#include "grid_piece.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

namespace vemo::kairon::pilot_deck::detail {
namespace {

using core::Vector2f;
using features::location_provider::BitmapMap;
using pilotdeck::test::gridPiece;

constexpr float cell = 0.05f;

// A 5 m × 4 m map of 0.05 m cells whose corner is off the cells' lattice of
// the origin, all 0.
BitmapMap canvasMap() { return gridPiece(-0.33f, 0.61f, cell, 100, 80, {}, 0); }

struct Stroke {
    Vector2f a;
    float degrees;
    float length;
    float radius;
};

std::string describe(const Stroke& stroke)
{
    std::ostringstream text;
    text << "from (" << stroke.a.x() << ", " << stroke.a.y() << ") at " << stroke.degrees << "° over "
         << stroke.length << " m, radius " << stroke.radius;
    return text.str();
}

// Starts on the cell lattice (ties on the band's and the ends' edges), between
// cells, and on and beyond the map's edges; lengths below, at and above a cell
// up to across the map; radii from negative through below half a cell to
// twenty cells; angles along the axes, the diagonals and in between.
std::vector<Stroke> strokes()
{
    const std::vector<Vector2f> starts = {Vector2f(1.0f, 2.5f), Vector2f(2.013f, 2.377f), Vector2f(-0.33f, 0.61f),
                                          Vector2f(4.9f, 4.8f), Vector2f(-0.8f, 3.0f)};
    const std::vector<float> angles = {0, 90, 180, 270, 45, 135, 7.3f, 33, 89.99f, 123.4f, 200, 359.9f};
    const std::vector<float> lengths = {0.04f, 0.05f, 0.2f, 1.3f, 6};
    const std::vector<float> radii = {-0.1f, 0, 0.02f, 0.025f, 0.05f, 0.1f, 0.37f, 1.0f};
    std::vector<Stroke> all;
    for (const Vector2f& start : starts) {
        for (float degrees : angles) {
            for (float length : lengths) {
                for (float radius : radii) all.push_back({start, degrees, length, radius});
            }
        }
    }
    return all;
}

TEST(CapsulePainting, spans_paint_exactly_the_cells_of_the_per_cell_rule)
{
    int compared = 0;
    int painting = 0;
    for (const Stroke& stroke : strokes()) {
        const float angle = stroke.degrees * 3.14159265f / 180;
        const Vector2f b(stroke.a.x() + stroke.length * std::cos(angle),
                         stroke.a.y() + stroke.length * std::sin(angle));
        BitmapMap byCells = canvasMap();
        BitmapMap bySpans = canvasMap();
        const BrushSegment segment{stroke.a.x(), stroke.a.y(), b.x(), b.y()};
        paintCapsuleByCells(canvasOf(byCells), segment, stroke.radius, 9);
        paintCapsuleBySpans(canvasOf(bySpans), segment, stroke.radius, 9);
        const std::vector<uint8_t>& expected = byCells.getMapData();
        const std::vector<uint8_t>& actual = bySpans.getMapData();
        ASSERT_EQ(expected.size(), actual.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(expected[i], actual[i]) << describe(stroke) << ": column " << i % 100 << ", row " << i / 100;
        }
        ++compared;
        painting += expected != std::vector<uint8_t>(expected.size(), 0);
    }
    EXPECT_EQ(2400, compared);
    // Most strokes reach the map.
    EXPECT_LT(compared / 2, painting);
}

// The segments between consecutive points.
std::vector<BrushSegment> strokeOf(const std::vector<Vector2f>& points)
{
    std::vector<BrushSegment> stroke;
    for (size_t i = 1; i < points.size(); ++i) {
        stroke.push_back(BrushSegment{points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y()});
    }
    return stroke;
}

// From a start, the steps taken `repeats` times over; metres.
std::vector<Vector2f> path(Vector2f from, const std::vector<Vector2f>& steps, int repeats)
{
    std::vector<Vector2f> points{from};
    for (int i = 0; i < repeats; ++i) {
        for (const Vector2f& step : steps) points.push_back(points.back() + step);
    }
    return points;
}

TEST(CapsulePainting, strokes_paint_exactly_the_cells_of_their_capsules)
{
    // A zoomed-out drag on the cell lattice, one in between, a zig-zag, a
    // U-turn whose arms share rows, a diagonal, a curl, repeated points and
    // steps below a cell, and strokes running off the map.
    std::vector<std::vector<Vector2f>> paths = {
        path(Vector2f(0.4f, 2.0f), {Vector2f(0.04f * 5, 0)}, 22),
        path(Vector2f(0.013f, 1.377f), {Vector2f(0.17f, 0.013f)}, 25),
        path(Vector2f(0.5f, 1.0f), {Vector2f(0.3f, 0.5f), Vector2f(0.3f, -0.5f)}, 7),
        path(Vector2f(0.5f, 1.2f), {Vector2f(0.2f, 0)}, 15),
        path(Vector2f(-0.2f, 0.2f), {Vector2f(0.21f, 0.16f)}, 30),
        path(Vector2f(2.5f, 2.5f), {Vector2f(0.2f, 0), Vector2f(0, 0.2f), Vector2f(-0.2f, 0), Vector2f(0, -0.21f)}, 4),
        path(Vector2f(1.0f, 3.0f), {Vector2f(0, 0), Vector2f(0.02f, 0.01f), Vector2f(0.3f, 0)}, 8),
        path(Vector2f(3.9f, 4.5f), {Vector2f(0.25f, -0.05f)}, 12),
    };
    std::vector<Vector2f> back = path(Vector2f(3.5f, 1.8f), {Vector2f(-0.2f, 0)}, 15);
    std::vector<Vector2f> uTurn = paths[3];
    for (size_t i = back.size(); i-- > 0;) uTurn.push_back(Vector2f(back[i].x() - 0.5f, back[i].y()));
    paths.push_back(uTurn);
    const std::vector<float> radii = {0.02f, 0.05f, 0.1f, 0.16f, 0.37f, 1.0f};
    for (const std::vector<Vector2f>& points : paths) {
        const std::vector<BrushSegment> stroke = strokeOf(points);
        for (float radius : radii) {
            BitmapMap byCells = canvasMap();
            BitmapMap byStroke = canvasMap();
            for (const BrushSegment& segment : stroke) paintCapsuleByCells(canvasOf(byCells), segment, radius, 9);
            paintStrokeBySpans(canvasOf(byStroke), stroke, radius, 9);
            const std::vector<uint8_t>& expected = byCells.getMapData();
            const std::vector<uint8_t>& actual = byStroke.getMapData();
            for (size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(expected[i], actual[i]) << "stroke from (" << points.front().x() << ", "
                                                  << points.front().y() << "), radius " << radius << ": column "
                                                  << i % 100 << ", row " << i / 100;
            }
        }
    }
}

TEST(CapsulePainting, far_off_strokes_are_tested_cell_by_cell)
{
    // Beyond 2^16 cells from the origin the span painter tests every cell.
    BitmapMap byCells = gridPiece(4000.0f, 4000.0f, cell, 40, 40, {}, 0);
    BitmapMap bySpans = gridPiece(4000.0f, 4000.0f, cell, 40, 40, {}, 0);
    const BrushSegment segment{4000.3f, 4000.4f, 4001.7f, 4001.1f};
    paintCapsuleByCells(canvasOf(byCells), segment, 0.3f, 9);
    paintCapsuleBySpans(canvasOf(bySpans), segment, 0.3f, 9);
    EXPECT_EQ(byCells.getMapData(), bySpans.getMapData());
    EXPECT_NE(std::vector<uint8_t>(1600, 0), bySpans.getMapData());
}

} // namespace
} // namespace vemo::kairon::pilot_deck::detail
