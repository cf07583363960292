// The room the fake robot executable drives in: an 8 m × 6 m rectangle centred
// on the origin with two inner walls, as wall segments. It casts the laser's
// rays against them and tells the map cell of a point (walls occupied, inside
// free, outside unknown). Immutable once built, so any thread may read it.
#pragma once

#include "core/pose.h"
#include "features/system_resource/laser_point.h"

#include <cstdint>
#include <vector>

namespace pilotdeck::test {

struct WallSegment {
    double x0, y0, x1, y1;  // metres
};

class SimulatedRoom {
public:
    // The room's bounds, metres.
    static constexpr double minX = -4, maxX = 4, minY = -3, maxY = 3;
    // Grid cell values: log-odds, negative occupied, 0 unknown.
    static constexpr int8_t occupiedCell = -127;
    static constexpr int8_t freeCell = 127;
    static constexpr int8_t unknownCell = 0;

    SimulatedRoom();

    const std::vector<WallSegment>& walls() const { return walls_; }
    // The distance along the ray from (x, y) at `angle` (radians, world frame)
    // to the nearest wall; 0 when no wall is within maxRange.
    double rayCast(double x, double y, double angle, double maxRange) const;
    // A scan of `rays` rays taken at the pose, counter-clockwise from straight
    // behind, relative to the heading; a ray that meets no wall is invalid.
    std::vector<vemo::features::system_resource::LaserPoint> scanFrom(const vemo::core::Pose& pose, int rays,
                                                                      double maxRange) const;
    // The value of a cell whose centre is (x, y) and whose side is `cellSize`:
    // occupied when a wall passes within half a diagonal of the centre.
    int8_t cellAt(double x, double y, double cellSize) const;

private:
    std::vector<WallSegment> walls_;
};

} // namespace pilotdeck::test
