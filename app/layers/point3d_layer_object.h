// Dots on the ground at every point, for a path.
#pragma once

#include "host_api/layers/i_point_layer_object.h"
#include "layers/typed_layer_object.h"
#include "scene/objects/path3d_object.h"

namespace vemo::kairon::pilot_deck {

class Point3DLayerObject
    : public TypedLayerObject<IPointLayerObject, robot_platforms::kairon::gui::obj::Path3DObject> {
public:
    explicit Point3DLayerObject(FrontEnd* frontEnd);

    // Kept apart from the points, so recolouring needs no new list.
    void setColor(const uint32_t& argb) override;
    void setDotSize(const float& radius, const float& height) override;
    // Takes flat points: x and y are used and z becomes 0.
    void setPoints(const std::vector<MapPoint>& points) override;
    // Takes full locations and passes their z on unchanged.
    void setLocations(const std::vector<core::Location>& locations) override;
};

} // namespace vemo::kairon::pilot_deck
