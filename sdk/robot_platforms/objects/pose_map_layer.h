// Named poses (home docks, points of interest) by entry name; the file keeps
// x, y and yaw. Filled by the map file reader and the getter; one thread at a time.
#pragma once

#include "robot_platforms/objects/map_layer.h"
#include "core/pose_entry.h"

#include <map>
#include <string>

namespace vemo::robot_platforms::objects {


class PoseMapLayer : public MapLayer {
public:
    void clear() override;

    std::map<std::string, core::PoseEntry>& poses() { return poses_; }
    const std::map<std::string, core::PoseEntry>& poses() const { return poses_; }

private:
    std::map<std::string, core::PoseEntry> poses_;
};

} // namespace vemo::robot_platforms::objects
