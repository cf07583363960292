#include "layers/robot_layer.h"

namespace vemo::kairon::pilot_deck {

void RobotLayer::setRobotGeometry(float size, const boost::optional<Extents>& footprint,
                                  const boost::optional<std::vector<Extents>>& shapes)
{
    geometry_ = Geometry{size, footprint, shapes};
}

void RobotLayer::setRobotColor(uint32_t argb)
{
    color_ = argb;
}

} // namespace vemo::kairon::pilot_deck
