/*
 * Hit-tests the robot layer's warning icon, finding that layer by id.
 */
#include "layers/i_robot_warning_icon.h"

#include "controller/data_model/i_robot_shape_layer.h"

#include <boost/pointer_cast.hpp>

namespace vemo::kairon::pilot_deck {

IRobotWarningIcon::~IRobotWarningIcon() = default;

bool robotWarningIconHit(ILayerManager& layers, int x, int y)
{
    const auto robot = boost::dynamic_pointer_cast<IRobotWarningIcon>(layers.layerById(IRobotShapeLayer::layerId));
    // warningShown is asked first because iconRect only tells where the icon was last placed.
    return robot && robot->warningShown() && robot->iconRect().contains(x, y);
}

} // namespace vemo::kairon::pilot_deck
