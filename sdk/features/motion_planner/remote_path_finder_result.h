// What a remote path finder answers: the path found and how the search ended.
// Plain value (the path is a shared handle), any thread.
#pragma once

#include "system/codec/json_codec.h"
#include "features/motion_planner/path.h"

#include <cstdint>

namespace vemo::features::motion_planner {

enum class RemotePathFinderResultType : int32_t { Unknown = 0, Success = 1, Fail = 2, Cancled = 3 };

struct RemotePathFinderResult {
    Path path;
    RemotePathFinderResultType result_type = RemotePathFinderResultType::Unknown;
};

} // namespace vemo::features::motion_planner

// {"path_points", "result_type": word}; the word is read as text and an
// unknown one gives Unknown; an array or object throws.
VEMO_DECLARE_JSON_CODEC(vemo::features::motion_planner::RemotePathFinderResult)
