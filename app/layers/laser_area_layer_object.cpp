/*
 * Wraps the laser fan of one view and forwards colour and scan to the 3D object.
 */
#include "layers/laser_area_layer_object.h"

namespace vemo::kairon::pilot_deck {

using robot_platforms::kairon::gui::obj::LaserFrame3DObject;

LaserAreaLayerObject::LaserAreaLayerObject(FrontEnd* frontEnd)
    : TypedLayerObject(frontEnd, LaserFrame3DObject::create(objectManagerOf(frontEnd)))
{
}

void LaserAreaLayerObject::setVisible(bool visible)
{
    TypedLayerObject::setVisible(visible);
    // Emptying the fan here means that showing it again does not bring back old points; it stays
    // empty until the next setScan.
    if (!visible) setScan({});
}

void LaserAreaLayerObject::setColor(const uint32_t& argb)
{
    object().setColor(argb);
}

void LaserAreaLayerObject::setScan(const std::vector<features::system_resource::LaserPoint>& points)
{
    object().setScan(points);
}

} // namespace vemo::kairon::pilot_deck
