// The obstacle check over a real grid store: which cells near a segment
// block it, and a seeded comparison with a reference that tests every
// blocking cell's square against the band.
#include "tools/virtualtrack/track_obstacle_check.h"

#include "host_api/controller/grid_map/map_manager.h"
#include "support/app/fake_robot_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace vemo::kairon::pilot_deck::test {
namespace {

using robot_platforms::kairon::data::MapManager;

// Cell (column, row) covers column * 0.05 to (column + 1) * 0.05 m in x, and rows do the same in
// y, so column 103 spans 5.15 to 5.20. The expected answers below are worked out from these edges
// and change with the cell size.
constexpr float cell = 0.05f;
constexpr int side = 200;  // 10 m × 10 m from the origin

// Column and row must lie in 0 to side - 1, because mapWith uses them directly as an index.
struct Blocker {
    int column;
    int row;
    int8_t value;
};

MapManager mapWith(const std::vector<Blocker>& blockers)
{
    std::vector<int8_t> cells(side * side, 0);
    // Cells are stored row by row: column 60, row 100 lands at 100 * 200 + 60 = 20060. If a cell
    // is named twice, the later value wins.
    for (const Blocker& blocker : blockers) cells[size_t(blocker.row) * side + size_t(blocker.column)] = blocker.value;
    MapManager map;
    map.mergeCells(0, 0, cell, side, side, cells.data());
    return map;
}

TEST(TrackObstacleCheck, cells_meeting_the_band_block_and_the_rest_never_do)
{
    struct Case {
        const char* label;
        core::Line segment;
        Blocker blocker;
        bool blocked;
    };
    // At 0.18 m the band around y = 5 reaches 5.18: row 103 starts at 5.15 and is touched, row 104
    // starts at 5.20 and is not. A different default clearance would need new cells in the cases.
    const float h = defaultTrackClearance;
    // The ends of a band are square, also on a slant. For the segment from (5, 5.02) to (6, 6.02)
    // the leftmost corner is at x = 5 - 0.18 * sqrt(2) = 4.745, y = 5.02, just inside column 94
    // (4.70 to 4.75) and in the middle of row 100.
    const std::vector<Case> cases{
        {"-11 on the segment", {2, 5.01f, 4, 5.01f, 0}, {60, 100, -11}, true},
        {"-10 on the segment", {2, 5.01f, 4, 5.01f, 0}, {60, 100, -10}, false},
        {"a free cell of +100", {2, 5.01f, 4, 5.01f, 0}, {60, 100, 100}, false},
        {"within h beside it", {2, 5, 4, 5, 0}, {60, 103, -11}, true},
        {"the next row beside it", {2, 5, 4, 5, 0}, {60, 104, -11}, false},
        {"within h beyond the end", {2, 5, 4, 5, 0}, {83, 100, -11}, true},
        {"a cell further beyond the end", {2, 5, 4, 5, 0}, {84, 100, -11}, false},
        {"within h before the start", {2, 5, 4, 5, 0}, {36, 100, -11}, true},
        {"a zero-length segment's square corner", {5, 5, 5, 5, 0}, {103, 103, -11}, true},
        {"just outside that square", {5, 5, 5, 5, 0}, {104, 103, -11}, false},
        {"the one cell on a 45 degree segment", {5, 5, 6, 6, 0}, {110, 110, -11}, true},
        {"a cell off the diagonal band", {5, 5, 6, 6, 0}, {114, 106, -11}, false},
        {"the diagonal band's left corner, mid-row", {5, 5.02f, 6, 6.02f, 0}, {94, 100, -11}, true},
        {"its right corner", {5, 5.02f, 6, 6.02f, 0}, {125, 120, -11}, true},
        {"outside the stored area", {-5, -5, -3, -3, 0}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const TrackCheck check = checkBand(mapWith({c.blocker}), c.segment, h);
        // Even the segment outside the stored area counts as a finished check: having no cells
        // there means no obstacle, not a missing answer.
        EXPECT_TRUE(check.done);
        EXPECT_EQ(check.blocked, c.blocked);
    }
}

TEST(TrackObstacleCheck, the_clearance_is_half_the_robot_size_and_no_data_means_no_check)
{
    EXPECT_FALSE(checkTrackObstacle({0, 0, 1, 0, 0}, nullptr).done);
    FakeRobotData data;
    // Row 104 starts at y = 5.20, between the reach of the default clearance (5.18) and that of
    // the larger robot set below (5.25).
    data.exploreMap = mapWith({{60, 104, -11}});
    const core::Line segment{2, 5, 4, 5, 0};
    // 0.36 when the size is unknown: the cell 0.2 m beside the segment is clear.
    EXPECT_FALSE(checkTrackObstacle(segment, &data).blocked);
    // Half of 0.5 is a clearance of 0.25, so the same cell now lies within the band.
    data.robotSize = 0.5f;
    const TrackCheck check = checkTrackObstacle(segment, &data);
    EXPECT_TRUE(check.done);
    EXPECT_TRUE(check.blocked);
}

// A store that reports an unusable cell size.
class ZeroResolutionMap : public MapManager {
public:
    core::Vector2f getResolution() const override { return core::Vector2f::Zero(); }
};

TEST(TrackObstacleCheck, a_non_positive_resolution_or_an_unusable_segment_is_no_check)
{
    ZeroResolutionMap zero;
    EXPECT_FALSE(checkBand(zero, {0, 0, 1, 0, 0}, 0.18f).done);
    // A usable map, so the two failures below can come only from the NaN end point and the
    // negative clearance.
    const MapManager map = mapWith({});
    EXPECT_FALSE(checkBand(map, {0, 0, std::nanf(""), 0, 0}, 0.18f).done);
    EXPECT_FALSE(checkBand(map, {0, 0, 1, 0, 0}, -1).done);
}

// The reference: the closed band (a rectangle) and a closed cell square meet
// unless one of the four axes separates them.
bool bandMeetsCell(const core::Line& segment, double h, int column, int row)
{
    // Widened to double before subtracting, so the reference does not add float rounding of its
    // own.
    const double dx = double(segment.endX) - segment.startX;
    const double dy = double(segment.endY) - segment.startY;
    const double length = std::sqrt(dx * dx + dy * dy);
    // A segment too short to have a direction gets the x axis, which turns the band into an
    // upright square with sides of 2 * h around the point.
    const double ux = length > 1.1920929e-7 ? dx / length : 1;
    const double uy = length > 1.1920929e-7 ? dy / length : 0;
    const double cx = (double(segment.startX) + segment.endX) / 2;
    const double cy = (double(segment.startY) + segment.endY) / 2;
    // The clearance is added at both ends as well as at the sides, hence the square ends.
    const double halfLength = length / 2 + h;
    const double r = cell / 2.0;
    const double qx = (column + 0.5) * double(cell);
    const double qy = (row + 0.5) * double(cell);
    const double ox = cx - qx;
    const double oy = cy - qy;
    // Along x the band reaches halfLength * |ux| + h * |uy| from its centre and the cell r from
    // its own. For a point at (5, 5) with h 0.18, column 104 has its centre at 5.225: 0.225 >
    // 0.205, so they are apart. The comparison is strict, so shapes that just touch still meet.
    if (std::abs(ox) > halfLength * std::abs(ux) + h * std::abs(uy) + r) return false;
    if (std::abs(oy) > halfLength * std::abs(uy) + h * std::abs(ux) + r) return false;
    // On the band's own axes the cell is seen at an angle and reaches r * (|ux| + |uy|), about
    // 0.035 m at 45 degrees instead of 0.025. Without these two axes a cell beside a diagonal band
    // but inside its bounding box would count as met.
    if (std::abs(ox * ux + oy * uy) > halfLength + r * (std::abs(ux) + std::abs(uy))) return false;
    if (std::abs(-ox * uy + oy * ux) > h + r * (std::abs(ux) + std::abs(uy))) return false;
    return true;
}

struct Band {
    core::Line segment;
    float h;
};

// Seeded random blockers and 300 bands drawn by draw(random, i), each checked
// against testing every blocker's cell; how many bands block.
template <typename Draw>
int blockedAsEveryCellSays(uint32_t seed, int blockerCount, Draw draw)
{
    // One generator feeds the blockers first and then the bands, so changing blockerCount also
    // changes every band drawn after it.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> index(0, side - 1);
    std::vector<Blocker> blockers;
    // Two blockers may fall on the same cell; since all carry -50, the map and the list still
    // agree.
    for (int i = 0; i < blockerCount; ++i) blockers.push_back({index(random), index(random), -50});
    const MapManager map = mapWith(blockers);
    int blocked = 0;
    for (int i = 0; i < 300; ++i) {
        const Band band = draw(random, i);
        const core::Line& segment = band.segment;
        bool expected = false;
        for (const Blocker& blocker : blockers)
            expected = expected || bandMeetsCell(segment, band.h, blocker.column, blocker.row);
        const TrackCheck check = checkBand(map, segment, band.h);
        EXPECT_TRUE(check.done);
        EXPECT_EQ(check.blocked, expected) << "segment " << i << ": (" << segment.startX << ", " << segment.startY
                                           << ") to (" << segment.endX << ", " << segment.endY << "), h " << band.h;
        blocked += expected;
    }
    return blocked;
}

TEST(TrackObstacleCheck, agrees_with_testing_every_cell_against_the_band)
{
    std::uniform_real_distribution<float> coordinate(0.5f, 9.5f);
    std::uniform_real_distribution<float> clearance(0.05f, 0.4f);
    const int blocked = blockedAsEveryCellSays(77, 60, [&](std::mt19937& random, int) {
        // Braces evaluate their elements from left to right, so the draws reach the coordinates in
        // a fixed order; in a plain call the order would be up to the compiler.
        const core::Line segment{coordinate(random), coordinate(random), coordinate(random), coordinate(random), 0};
        return Band{segment, clearance(random)};
    });
    // Both answers occur often enough to mean something.
    EXPECT_GT(blocked, 30);
    EXPECT_LT(blocked, 270);
}

// Level and upright bands and squares have corners level with each other,
// where the band's outline has to pick between them.
TEST(TrackObstacleCheck, level_upright_and_point_bands_agree_with_testing_every_cell)
{
    std::uniform_real_distribution<float> coordinate(0.5f, 9.5f);
    // Zero is included, so a band can shrink to nearly a bare line or point. At most 0.3 m around
    // coordinates of 0.5 to 9.5 keeps these bands inside the grid.
    std::uniform_real_distribution<float> clearance(0.0f, 0.3f);
    const int blocked = blockedAsEveryCellSays(78, 150, [&](std::mt19937& random, int i) {
        const float x = coordinate(random);
        const float y = coordinate(random);
        const float other = coordinate(random);
        // Level, upright and point bands take turns, 100 of each in the 300. All three numbers are
        // drawn whichever shape is picked, so each band uses up the same draws.
        const core::Line shapes[] = {{x, y, other, y, 0}, {x, y, x, other, 0}, {x, y, x, y, 0}};
        return Band{shapes[i % 3], clearance(random)};
    });
    EXPECT_GT(blocked, 30);
    EXPECT_LT(blocked, 270);
}

} // namespace
} // namespace vemo::kairon::pilot_deck::test
