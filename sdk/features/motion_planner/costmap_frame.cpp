/*
 * Ties the cost map, its pose and its valid cell window to the JSON keys of CostmapFrame.
 */
#include "features/motion_planner/costmap_frame.h"

#include "system/codec/json_record.h"

using vemo::features::motion_planner::CostmapFrame;

VEMO_JSON_RECORD(CostmapFrame,
                 member("costmap", &CostmapFrame::costmap),
                 member("pose", &CostmapFrame::pose),
                 member("valid_boundary", &CostmapFrame::valid_boundary))
