// JSON form of the options of a move request: "flags" as words, "mode" given
// or derived from the key-point flags, the optional values when set.
#pragma once

#include "system/codec/json_codec.h"
#include "features/motion_planner/move_options.h"

VEMO_DECLARE_JSON_CODEC(vemo::features::motion_planner::MoveOptions)
