// The area one laser scan swept, a faint fan on the ground. Hiding it drops the
// scan, so it shows nothing again until the next one.
// Plug-ins call it by slot position: the order is binding. GUI thread.
#pragma once

#include "features/system_resource/laser_point.h"
#include "host_api/layers/i_layer_object.h"

#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck {

class ILaserAreaLayerObject : public ILayerObject {
public:
    ~ILaserAreaLayerObject() override;

    // From the next setScan on.
    virtual void setColor(const uint32_t& argb) = 0;
    // Rebuilds the fan from the valid points in scan order.
    virtual void setScan(const std::vector<features::system_resource::LaserPoint>& points) = 0;
};

} // namespace vemo::kairon::pilot_deck
