// Polygon areas in list order. Filled by the map file reader and the editors;
// one thread at a time.
#pragma once

#include "robot_platforms/objects/map_layer.h"
#include "core/location.h"
#include "core/metadata.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace vemo::robot_platforms::objects {

// pointCount always equals points.size(), so an area has at most 255 vertices.
struct PolygonAreaEntry {
    uint32_t id = 0;
    uint8_t pointCount = 0;
    std::deque<core::Location> points;
    core::Metadata metadata;
};

class PolygonAreaMapLayer : public MapLayer {
public:
    void clear() override;

    std::vector<PolygonAreaEntry>& areas() { return areas_; }
    const std::vector<PolygonAreaEntry>& areas() const { return areas_; }

private:
    std::vector<PolygonAreaEntry> areas_;
};

} // namespace vemo::robot_platforms::objects
