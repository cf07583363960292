// JSON form of a path: {"path_points": location list}, null points for an
// empty or null path; decoding builds a new path. Pure functions, any thread.
#pragma once

#include "system/codec/json_codec.h"
#include "core/rest_json_codec.h"
#include "features/motion_planner/path.h"

VEMO_DECLARE_JSON_CODEC(vemo::features::motion_planner::Path)
// The REST form is the same.
VEMO_DECLARE_REST_JSON_CODEC(vemo::features::motion_planner::Path)
