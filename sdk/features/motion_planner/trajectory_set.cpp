/*
 * Converts the considered and the chosen trajectory to JSON and back through one member table.
 */
#include "features/motion_planner/trajectory_set.h"

#include "system/codec/json_record.h"

using vemo::features::motion_planner::TrajectorySet;

VEMO_JSON_RECORD(TrajectorySet,
                 member("trajectorys", &TrajectorySet::trajectorys),
                 member("best_trajectory", &TrajectorySet::best_trajectory))
