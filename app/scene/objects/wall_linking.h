// How virtual wall segments meet: which end of a wall is free (kind 1),
// joined at a corner with another wall's end (kind 2, with the side it meets
// and how far the drawn end moves) or touching another wall away from its
// ends (kind 0). Every ordered pair of walls is tested, so linking costs the
// square of the wall count. Pure functions, any thread.
#pragma once

#include "core/line.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {

struct WallPoint {
    float x = 0;
    float y = 0;
};

struct WallEnds {
    int32_t id = 0;
    core::Line line;
    float length = 0;
    float heading = 0; // radians, [0, 2π)
    // How far the drawn start (end) lies beyond the segment's; negative cuts it short.
    float startAdjust = 0;
    float endAdjust = 0;
    int startKind = 1;
    int endKind = 1;
    // 0 the start meets the neighbour's start, 1 its end; 2 the end meets its start, 3 its end.
    int startSide = 0;
    int endSide = 0;
    bool isolatedShort = false;
    std::vector<int32_t> startNeighbours;
    std::vector<int32_t> endNeighbours;

    WallEnds() = default;
    explicit WallEnds(const core::Line& segment);
};

// Where two segments meet within tol: non-parallel lines at their crossing,
// if it lies in both segments' boxes grown by tol; parallel or collinear ones
// only at an end of the first lying within tol of an end of the second.
std::optional<WallPoint> segmentsIntersect(const core::Line& a, const core::Line& b, float tol);

// Fills kinds, sides, neighbours and adjustments, then the isolated-short flags.
void linkWalls(const std::vector<WallEnds*>& walls, float tol);

} // namespace vemo::robot_platforms::kairon::gui::obj
