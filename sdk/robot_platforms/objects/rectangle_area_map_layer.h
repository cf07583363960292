// Rectangle areas (restricted, elevator, forbidden... areas) of a map with the
// layer's id. Filled by the map file reader, the getter and the area plug-ins;
// one thread at a time.
#pragma once

#include "features/artifact_provider/rectangle_area.h"
#include "robot_platforms/objects/map_layer.h"

#include <string>
#include <vector>

namespace vemo::robot_platforms::objects {

// Compact JSON text of the entry layout the writer produces: "1\n".
constexpr const char* RECTANGLE_AREA_LAYOUT_VERSION_TEXT = "1\n";

class RectangleAreaMapLayer : public MapLayer {
public:
    // Empty id and "version" "1\n" in the metadata.
    RectangleAreaMapLayer();
    // Keeps the id.
    void clear() override;

    std::string getId() const { return id_; }
    // Writes "id", then the member.
    void setId(const std::string& id);

    std::vector<features::artifact_provider::RectangleArea>& areas() { return areas_; }
    const std::vector<features::artifact_provider::RectangleArea>& areas() const { return areas_; }

private:
    std::string id_;
    std::vector<features::artifact_provider::RectangleArea> areas_;
};

} // namespace vemo::robot_platforms::objects
