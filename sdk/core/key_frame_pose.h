// A key frame of the robot's localisation: id, timestamp and pose. A list of
// them travels as a blob of 64-byte records under "key_frame_poses". Plain
// values, any thread.
#pragma once

#include "core/pose.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vemo::core {

struct KeyFramePose {
    uint64_t id = 0;
    uint64_t timestamp = 0;
    Pose pose;
};

using KeyFramePoses = std::vector<KeyFramePose>;

constexpr size_t KEY_FRAME_RECORD_SIZE = 64;

} // namespace vemo::core

// "id" and "timestamp" as decimal text.
VEMO_DECLARE_JSON_CODEC(vemo::core::KeyFramePose)
// {"key_frame_poses": blob}; a blob that is not whole records is refused with
// std::invalid_argument("value").
VEMO_DECLARE_JSON_CODEC(vemo::core::KeyFramePoses)
