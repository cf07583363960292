// A robot map held as one object: file-level metadata and the ordered layers.
// Built by the map file reader and the robot map getter, read by the map
// handler and editors. Copies share their layers; one thread at a time.
#pragma once

#include "core/metadata.h"
#include "robot_platforms/objects/map_layer.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace vemo::robot_platforms::objects {

class CompositeMap {
public:
    using Layers = std::vector<boost::shared_ptr<MapLayer>>;

    CompositeMap() = default;
    CompositeMap(core::Metadata metadata, Layers maps);

    core::Metadata& metadata() { return metadata_; }
    const core::Metadata& metadata() const { return metadata_; }
    Layers& maps() { return maps_; }
    const Layers& maps() const { return maps_; }

    // A "default" key, even with an empty value, marks a multi-floor map.
    bool hasDefault() const;
    // Leaves out untouched when there is no "default".
    bool getDefault(std::string& out) const;

private:
    core::Metadata metadata_;
    Layers maps_;
};

} // namespace vemo::robot_platforms::objects
