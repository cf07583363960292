// The layer that shows the robot, as the data model's holder updates it: the
// robot's shape and colour, pushed whenever the robot configuration changes.
// The holder finds it by layerId in the layer manager; the robot layer
// implements it. GUI thread.
#pragma once

#include <boost/optional.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace vemo::kairon::pilot_deck {

class IRobotShapeLayer {
public:
    using Extents = std::pair<float, float>;
    static constexpr const char* layerId = "kairon.pilot_deck.layer.robot";

    virtual ~IRobotShapeLayer();

    // frontAreas are the zones ahead of the robot (slow-down first, then stop).
    virtual void setRobotGeometry(float size, const boost::optional<Extents>& footprint,
                                  const boost::optional<std::vector<Extents>>& frontAreas) = 0;
    // ARGB.
    virtual void setRobotColor(uint32_t argb) = 0;
};

} // namespace vemo::kairon::pilot_deck
