/*
 * Lays out square rooms on the grid and measures ranges by stepping along each beam until it meets
 * a wall cell. Cells outside the central 80 m keep 0, walls are -128 and open floor is 127, so a
 * negative cell is what stops a beam.
 */
#include "support/app/office_floor.h"

#include <cmath>

namespace pilotdeck::test {

OfficeFloor::OfficeFloor() : grid(static_cast<size_t>(cells) * cells, 0)
{
    for (int r = 0; r < cells; ++r) {
        const float y = corner + r * resolution;
        for (int c = 0; c < cells; ++c) {
            const float x = corner + c * resolution;
            if (std::fabs(x) > 40 || std::fabs(y) > 40)
                continue;
            // Walls run at 4 + 8k metres and doors are centred on multiples of 8: at x = 4, y = 3
            // is wall while y = 0.3 is a doorway.
            const float wx = std::fabs(std::remainder(x - 4, 8.0f));
            const float wy = std::fabs(std::remainder(y - 4, 8.0f));
            const bool wall = (wx < 0.1f && std::fabs(std::remainder(y, 8.0f)) > 0.5f) ||
                              (wy < 0.1f && std::fabs(std::remainder(x, 8.0f)) > 0.5f);
            grid[static_cast<size_t>(r) * cells + c] = wall ? -128 : 127;
        }
    }
}

std::vector<float> OfficeFloor::scanFrom(float x, float y, float yaw) const
{
    std::vector<float> ranges(1440);
    for (size_t i = 0; i < ranges.size(); ++i) {
        const float angle = yaw + 2 * 3.14159265f * static_cast<float>(i) / 1440;
        float range = 0.05f;
        // Half a cell per step; a beam that meets no wall leaves with 12 or slightly more.
        for (; range < 12; range += 0.025f) {
            const int c = static_cast<int>((x + range * std::cos(angle) - corner) / resolution);
            const int r = static_cast<int>((y + range * std::sin(angle) - corner) / resolution);
            if (grid[static_cast<size_t>(r) * cells + c] < 0)
                break;
        }
        ranges[i] = range;
    }
    return ranges;
}

} // namespace pilotdeck::test
