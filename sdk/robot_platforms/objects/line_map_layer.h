// Virtual walls or tracks by line name; the file keeps x and y of each end,
// z reads back as 0. Filled by the map file reader and the getter; one thread at a time.
#pragma once

#include "robot_platforms/objects/map_layer.h"
#include "core/location.h"
#include "core/metadata.h"

#include <map>
#include <string>

namespace vemo::robot_platforms::objects {

// One line; its name equals its key in the layer.
struct LineEntry {
    std::string name;
    core::Location start;
    core::Location end;
    core::Metadata metadata;
};

class LineMapLayer : public MapLayer {
public:
    void clear() override;

    std::map<std::string, LineEntry>& lines() { return lines_; }
    const std::map<std::string, LineEntry>& lines() const { return lines_; }

private:
    std::map<std::string, LineEntry> lines_;
};

} // namespace vemo::robot_platforms::objects
