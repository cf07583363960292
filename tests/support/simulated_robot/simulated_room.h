// The room the fake robot executable drives in: an 8 m × 6 m rectangle centred
// on the origin with two inner walls, as wall segments. It casts the laser's
// rays against them, tells the map cell of a point (walls occupied, inside
// free, outside unknown) and finds the way between two points through its
// doorways. Immutable once built, so any thread may read it.
#pragma once

#include "core/pose.h"
#include "features/system_resource/laser_point.h"

#include <cstdint>
#include <vector>

namespace pilotdeck::test {

struct WallSegment {
    double x0, y0, x1, y1;  // metres
};

struct RoomPoint {
    double x, y;  // metres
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
    // Whether a body of that radius, driven straight from one point to the
    // other, meets no wall ahead of it and passes no wall's end within its radius.
    bool isClear(RoomPoint from, RoomPoint to, double radius) const;
    // The shortest way of clear legs through the doorways, ending at `to`; just
    // `to` when the way is straight or none is clear.
    std::vector<RoomPoint> wayBetween(RoomPoint from, RoomPoint to, double radius) const;

private:
    std::vector<WallSegment> walls_;
    std::vector<RoomPoint> doorways_;  // the middle of each gap an inner wall leaves
};

} // namespace pilotdeck::test
