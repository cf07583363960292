// The robot model: a body arrow on a disc, scaled uniformly by the diameter, with
// an optional footprint and up to two areas ahead of it, all in metres.
// Plug-ins call it by slot position: the order is binding. GUI thread.
#pragma once

#include "host_api/layers/i_layer_object.h"
#include "host_api/layers/rect_size.h"
#include "host_api/layers/robot_diameter.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <vector>

namespace vemo::kairon::pilot_deck {

class IRobotLayerObject : public ILayerObject {
public:
    ~IRobotLayerObject() override;

    // Drawn at drawnRobotDiameter(metres).
    virtual void setDiameter(float metres) = 0;
    // Empty removes the footprint.
    virtual void setFootprint(const boost::optional<RectSize>& footprint) = 0;
    // The first two sizes not both below 1e-6; empty removes both.
    virtual void setFrontAreas(const boost::optional<std::vector<RectSize>>& areas) = 0;
    virtual void setDiscColor(uint32_t argb) = 0;
    virtual void setBodyColor(uint32_t argb) = 0;
};

} // namespace vemo::kairon::pilot_deck
