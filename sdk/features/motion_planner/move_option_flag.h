// The flag bits of a move request; they travel as a list of words. Plain
// values, any thread.
#pragma once

#include <cstdint>

namespace vemo::features::motion_planner {

enum MoveOptionFlag : int32_t {
    MOVE_OPTION_APPENDING = 0x1,
    MOVE_OPTION_MILESTONE = 0x2,
    MOVE_OPTION_NO_SMOOTH = 0x4,
    MOVE_OPTION_KEY_POINTS = 0x8,
    MOVE_OPTION_PRECISE = 0x10,
    MOVE_OPTION_WITH_YAW = 0x20,
    MOVE_OPTION_RETURN_UNREACHABLE_DIRECTLY = 0x40,
    MOVE_OPTION_KEY_POINTS_WITH_OA = 0x80,
    MOVE_OPTION_FAIL_RETRY_COUNT = 0x200,
    MOVE_OPTION_FIND_PATH_IGNORING_DYNAMIC_OBSTACLES = 0x400,
};

} // namespace vemo::features::motion_planner
