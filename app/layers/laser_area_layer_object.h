// The faint fan of the last laser scan; hiding it drops the scan.
#pragma once

#include "host_api/layers/i_laser_area_layer_object.h"
#include "layers/typed_layer_object.h"
#include "scene/objects/laser_frame3d_object.h"

namespace vemo::kairon::pilot_deck {

class LaserAreaLayerObject
    : public TypedLayerObject<ILaserAreaLayerObject, robot_platforms::kairon::gui::obj::LaserFrame3DObject> {
public:
    explicit LaserAreaLayerObject(FrontEnd* frontEnd);

    void setVisible(bool visible) override;
    void setColor(const uint32_t& argb) override;
    void setScan(const std::vector<features::system_resource::LaserPoint>& points) override;
};

} // namespace vemo::kairon::pilot_deck
