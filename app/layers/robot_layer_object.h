// A robot model for a plug-in: body arrow on a disc, footprint and front areas.
#pragma once

#include "host_api/layers/i_robot_layer_object.h"
#include "layers/typed_layer_object.h"
#include "scene/objects/robot3d_object.h"

namespace vemo::kairon::pilot_deck {

class RobotLayerObject
    : public TypedLayerObject<IRobotLayerObject, robot_platforms::kairon::gui::obj::Robot3DObject> {
public:
    explicit RobotLayerObject(FrontEnd* frontEnd);

    void setDiameter(float metres) override;
    void setFootprint(const boost::optional<RectSize>& footprint) override;
    void setFrontAreas(const boost::optional<std::vector<RectSize>>& areas) override;
    void setDiscColor(uint32_t argb) override;
    void setBodyColor(uint32_t argb) override;
};

} // namespace vemo::kairon::pilot_deck
