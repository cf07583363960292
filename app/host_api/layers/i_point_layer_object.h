// A dot standing on the ground at every point; colour and size rebuild the dots
// at once.
// Plug-ins call it by slot position: the order is binding. GUI thread.
#pragma once

#include "core/location.h"
#include "host_api/layers/i_layer_object.h"
#include "host_api/workspace/map_point.h"

#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck {

class IPointLayerObject : public ILayerObject {
public:
    ~IPointLayerObject() override;

    virtual void setColor(const uint32_t& argb) = 0;
    virtual void setDotSize(const float& radius, const float& height) = 0;
    // As setLocations with z 0.
    virtual void setPoints(const std::vector<MapPoint>& points) = 0;
    // The z is not drawn: the dots stand on the ground.
    virtual void setLocations(const std::vector<core::Location>& locations) = 0;
};

} // namespace vemo::kairon::pilot_deck
