/*
 * Checks the simulated room's geometry against results worked out by hand from its outer and inner
 * walls. Each test walks a table of labelled cases through one default-built room, which its cases
 * share, and prints the label when a case fails. Rays, map cells and ways are checked apart, so a
 * moved wall shows in several tables.
 */
#include "support/simulated_robot/simulated_room.h"

#include "core/pi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pilotdeck::test {
namespace {

using vemo::core::pi;

TEST(SimulatedRoom, rays_end_at_the_nearest_wall)
{
    struct Case {
        const char* label;
        double x, y, angle;
        double maxRange;
        // Zero stands for no hit: in the last case the wall is 4 away, beyond the 3.5 limit.
        double range;
    };
    // The room spans x -4..4 and y -3..3; inner walls at x = 1 (y -3..1) and
    // y = -0.5 (x -4..-1.5).
    const Case cases[] = {
        {"east to the inner wall", 0, 0, 0, 25, 1},
        {"east above the inner wall's end", 0, 2, 0, 25, 4},
        {"north to the outer wall", 0, 0, pi / 2, 25, 3},
        {"west to the outer wall", 0, 0, pi, 25, 4},
        {"south past the short inner wall", 0, 0, -pi / 2, 25, 3},
        {"south onto the short inner wall", -3, 1, -pi / 2, 25, 1.5},
        {"diagonal onto the east wall", 2, 0, pi / 4, 25, 2 * std::sqrt(2.0)},
        {"no wall within the range", 0, 2, 0, 3.5, 0},
    };
    const SimulatedRoom room;
    for (const Case& c : cases)
        EXPECT_NEAR(room.rayCast(c.x, c.y, c.angle, c.maxRange), c.range, 1e-9) << c.label;
}

TEST(SimulatedRoom, cells_are_occupied_on_walls_free_inside_and_unknown_outside)
{
    struct Case {
        const char* label;
        double x, y;
        int8_t value;
    };
    // Cells are 0.05 wide, so x -4.025 and -3.975 are the middles of the two cells that meet at
    // the wall on -4, and both count as occupied. The next cell inward, around -3.925, is already
    // free.
    const Case cases[] = {
        {"on the west wall", -4.025, 0, SimulatedRoom::occupiedCell},
        {"just inside the west wall", -3.975, 0, SimulatedRoom::occupiedCell},
        {"two cells inside", -3.925, 0, SimulatedRoom::freeCell},
        {"on the inner wall", 1.025, -1, SimulatedRoom::occupiedCell},
        {"in the doorway above the inner wall", 1.025, 2, SimulatedRoom::freeCell},
        {"outside", -4.125, 0, SimulatedRoom::unknownCell},
    };
    const SimulatedRoom room;
    for (const Case& c : cases)
        EXPECT_EQ(room.cellAt(c.x, c.y, 0.05), c.value) << c.label;
}

TEST(SimulatedRoom, the_way_between_two_points_goes_round_the_inner_walls_through_the_doorways)
{
    struct Case {
        const char* label;
        RoomPoint from, to;
        std::vector<RoomPoint> way;
    };
    // A way leaves out its start and ends with its target. Its turning points are the middles of
    // the gaps: (1, 2) lies between y 1 and 3, and (-0.25, -0.5) between x -1.5 and 1.
    const Case cases[] = {
        {"straight across the large part", {-3, 2.5}, {0, 0}, {{0, 0}}},
        {"into the east part above its wall", {-3, 2.5}, {2.5, 0}, {{1, 2}, {2.5, 0}}},
        {"out of the south-west part, then east", {-3, -2}, {2.5, 0}, {{-0.25, -0.5}, {1, 2}, {2.5, 0}}},
        {"back the same way", {2.5, 0}, {-3, -2}, {{1, 2}, {-0.25, -0.5}, {-3, -2}}},
        {"outside the room: no way round", {0, 0}, {6, 0}, {{6, 0}}},
    };
    const SimulatedRoom room;
    for (const Case& c : cases) {
        const std::vector<RoomPoint> way = room.wayBetween(c.from, c.to, 0.25);
        // Stops the test on a wrong length, since the loop below indexes both lists by the same i.
        ASSERT_EQ(way.size(), c.way.size()) << c.label;
        for (size_t i = 0; i < way.size(); ++i) {
            EXPECT_EQ(way[i].x, c.way[i].x) << c.label << ", point " << i;
            EXPECT_EQ(way[i].y, c.way[i].y) << c.label << ", point " << i;
        }
    }
}

} // namespace
} // namespace pilotdeck::test
