/*
 * Defines a layer whose attachRobot creates an Axis3DContainer in the front end's object manager
 * and passes it to holdPlain, ignoring the robot data.
 */
#include "layers/axis_layer.h"

#include "layers/typed_layer_object.h"
#include "scene/objects/axis3d_container.h"

namespace vemo::kairon::pilot_deck {

AxisLayer::AxisLayer(boost::shared_ptr<context::IContext> context) : HostLayer(layerId, "Axis", std::move(context)) {}

void AxisLayer::attachRobot(IRobotData*, FrontEnd* frontEnd)
{
    holdPlain(frontEnd, robot_platforms::kairon::gui::obj::Axis3DContainer::create(objectManagerOf(frontEnd)));
}

} // namespace vemo::kairon::pilot_deck
