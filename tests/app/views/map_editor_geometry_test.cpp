/*
 * Checks the map editor's geometry functions on plain points and lines, with no widget and no
 * window. Tables of points drive the picking and heading checks. For the track checks TrackGrid
 * fills a real MapManager with known cells, and isTrackBlocked then reads that grid. Lengths are
 * in metres and angles in radians.
 */
#include "views/map_editor_geometry.h"

#include "host_api/controller/grid_map/map_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

core::Line line(float x0, float y0, float x1, float y1)
{
    core::Line out;
    out.startX = x0;
    out.startY = y0;
    out.endX = x1;
    out.endY = y1;
    return out;
}

TEST(MapEditorGeometry, pick_line_hits_within_five_centimetres_between_the_ends)
{
    const core::Line wall = line(0, 0, 2, 0);
    struct Case {
        QPointF point;
        bool hit;
    };
    // The range along the wall is open at both ends: (0, 0) and (2, 0) lie exactly on the line and
    // still miss, while (0.001, 0) hits.
    const Case cases[] = {
        {{1, 0.04}, true},   {{1, -0.04}, true}, {{1, 0.06}, false}, {{-0.01, 0}, false},
        {{2.01, 0}, false},  {{0, 0}, false},    {{2, 0}, false},    {{0.001, 0.0}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(pickLine(c.point, wall), c.hit) << c.point.x() << "," << c.point.y();
    EXPECT_FALSE(pickLine({0, 0}, line(0, 0, 0, 0))) << "a line of no length is never hit";
}

TEST(MapEditorGeometry, pick_area_end_finds_the_short_sides_of_the_box)
{
    const features::artifact_provider::RectangleArea area(core::Vector2f(0, 0), core::Vector2f(2, 0), 0.5f,
                                                          features::artifact_provider::ArtifactUsage::MaintenanceArea);
    struct Case {
        QPointF point;
        LineEnd end;
    };
    // The 0.5 given to the area reaches to each side of its axis, so y = -0.5 still finds the
    // start side and y = 0.6 finds nothing.
    const Case cases[] = {
        {{0.03, 0.2}, LineEnd::Start}, {{-0.04, -0.5}, LineEnd::Start}, {{1.96, 0.4}, LineEnd::End},
        {{1, 0}, LineEnd::None},       {{0, 0.6}, LineEnd::None},       {{2.06, 0}, LineEnd::None},
    };
    for (const auto& c : cases) EXPECT_EQ(pickAreaEnd(c.point, area), c.end) << c.point.x() << "," << c.point.y();
}

TEST(MapEditorGeometry, headings_of_lines_and_towards_the_cursor_run_counter_clockwise_from_east)
{
    constexpr double pi = 3.141592653589793;
    struct Case {
        QPointF target;
        double yaw;
    };
    // Headings stay from 0 up to a full turn, so straight down is 3 * pi / 2 and not -pi / 2.
    const Case cases[] = {{{2, 0}, 0}, {{0, 3}, pi / 2}, {{-1, 0}, pi}, {{0, -1}, 3 * pi / 2}, {{1, -1}, 7 * pi / 4}};
    for (const auto& c : cases) {
        // -1 is outside the range of headings, so a call that leaves yaw unwritten cannot pass as
        // the heading 0.
        double yaw = -1;
        ASSERT_TRUE(headingTowards(0, 0, c.target, yaw));
        EXPECT_NEAR(yaw, c.yaw, 1e-6) << c.target.x() << "," << c.target.y();
        EXPECT_EQ(yaw, static_cast<double>(static_cast<float>(yaw))) << "single precision";
        const auto direction = lineDirection(line(0, 0, static_cast<float>(c.target.x()), static_cast<float>(c.target.y())));
        EXPECT_NEAR(direction.heading, c.yaw, 1e-5);
        EXPECT_NEAR(direction.length, std::hypot(c.target.x(), c.target.y()), 1e-6);
    }
    double yaw = 0.25;
    // A target a ten-millionth of a metre away gives no direction: the call returns false and must
    // leave yaw as it was.
    EXPECT_FALSE(headingTowards(1, 1, {1, 1.0000001}, yaw));
    EXPECT_EQ(yaw, 0.25);
    EXPECT_EQ(lineDirection(line(1, 1, 1, 1)).heading, 0);
}

// A 4 m square of free cells at 0.05 m, corner (-2, -2), with occupied cells
// around one point.
struct TrackGrid {
    explicit TrackGrid(std::vector<QPointF> obstacles, int8_t value = -128)
    {
        std::vector<int8_t> cells(80 * 80, 127);
        // Cells are stored row by row from the bottom. The point (0, 0.11) falls in row 42 and
        // column 40, which is index 42 * 80 + 40 = 3400. A point must lie in the square, from -2
        // up to but not including 2, because the index is used as it comes.
        for (const auto& p : obstacles)
            cells[static_cast<size_t>(std::floor((p.y() + 2) / 0.05) * 80 + std::floor((p.x() + 2) / 0.05))] = value;
        grid.mergeCells(-2, -2, 0.05f, 80, 80, cells.data());
    }
    robot_platforms::kairon::data::MapManager grid;
};

TEST(MapEditorGeometry, a_track_keeps_the_robot_radius_clear_of_obstacles)
{
    const core::Line track = line(-1, 0, 1, 0);
    EXPECT_TRUE(isTrackBlocked(track, 0.36f, TrackGrid({{0, 0.11}}).grid)) << "0.1 m beside the track";
    EXPECT_TRUE(isTrackBlocked(track, 0.36f, TrackGrid({{1.1, 0}}).grid)) << "beyond the end, within the radius";
    EXPECT_FALSE(isTrackBlocked(track, 0.36f, TrackGrid({{0, 0.31}}).grid)) << "0.3 m beside the track";
    // Together with the -11 of the next check this fixes the limit: a cell of -11 blocks the track
    // and one of -10 does not.
    EXPECT_FALSE(isTrackBlocked(track, 0.36f, TrackGrid({{0, 0.11}}, -10).grid)) << "-10 still passes";
    EXPECT_TRUE(isTrackBlocked(line(0, -1, 0, 1), 0.36f, TrackGrid({{0.1, 0.5}}, -11).grid))
        << "a northward track is swept over its whole length";
    // The same sweep has to work when y falls from start to end, with the obstacle left of the
    // axis and close to the far end.
    EXPECT_TRUE(isTrackBlocked(line(0, 1, 0, -1), 0.36f, TrackGrid({{-0.1, -0.9}}).grid));
    EXPECT_FALSE(isTrackBlocked(line(5, 5, 9, 9), 0.36f, TrackGrid({{0, 0}}).grid)) << "off the map reads free";
    EXPECT_FALSE(isTrackBlocked(track, 0.36f, robot_platforms::kairon::data::MapManager())) << "no grid";
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
