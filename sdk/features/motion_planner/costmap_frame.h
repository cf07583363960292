// The cost map around the robot with the pose it was taken at and the cell
// window that holds valid costs. Plain value, any thread.
#pragma once

#include "system/codec/json_codec.h"
#include "core/pose.h"
#include "core/rectangle.h"
#include "features/motion_planner/tile_map.h"

namespace vemo::features::motion_planner {

struct CostmapFrame {
    CostmapFrame() { costmap.resolution = 0.05f; }

    TileMap costmap;
    core::Pose pose;
    core::RectangleI valid_boundary;
};

} // namespace vemo::features::motion_planner

// {"costmap", "pose", "valid_boundary"}; the decoded resolution is the cost
// map's own (0 when missing).
VEMO_DECLARE_JSON_CODEC(vemo::features::motion_planner::CostmapFrame)
