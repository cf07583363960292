/*
 * Forwards a plug-in's robot settings to the one Robot3DObject that the constructor creates for
 * the given view. The setters convert optional values into the scene's own structs and keep no
 * state here, so the wrapper imposes no call order.
 */
#include "layers/robot_layer_object.h"

namespace vemo::kairon::pilot_deck {

using robot_platforms::kairon::gui::obj::Robot3DObject;
using robot_platforms::kairon::gui::obj::RobotFootprint;
using robot_platforms::kairon::gui::obj::RobotZones;

RobotLayerObject::RobotLayerObject(FrontEnd* frontEnd)
    : TypedLayerObject(frontEnd, Robot3DObject::create(objectManagerOf(frontEnd)))
{
}

void RobotLayerObject::setDiameter(float metres)
{
    object().setSize(metres);
}

void RobotLayerObject::setFootprint(const boost::optional<RectSize>& footprint)
{
    RobotFootprint model;
    // With no footprint the default RobotFootprint is still sent; a 0.6 by 0.4 one becomes {true,
    // 0.6, 0.4}.
    if (footprint) model = RobotFootprint{true, footprint->x, footprint->y};
    object().setFootprint(model);
}

void RobotLayerObject::setFrontAreas(const boost::optional<std::vector<RectSize>>& areas)
{
    RobotZones zones;
    if (areas) {
        // A present but empty list still sets show; an absent one leaves the default zones.
        zones.show = true;
        for (const RectSize& area : *areas) zones.sizes.emplace_back(area.x, area.y);
    }
    object().setZones(zones);
}

void RobotLayerObject::setDiscColor(uint32_t argb)
{
    object().setDiscColor(argb);
}

void RobotLayerObject::setBodyColor(uint32_t argb)
{
    object().setArrowColor(argb);
}

} // namespace vemo::kairon::pilot_deck
