/*
 * Wraps the 3D dock list of one view, forwarding clear and setHomeDocks unchanged; the object is
 * created in the constructor with the view's object manager.
 */
#include "layers/home_docks_layer_object.h"

namespace vemo::kairon::pilot_deck {

using robot_platforms::kairon::gui::obj::HomeDockList3DObject;

HomeDocksLayerObject::HomeDocksLayerObject(FrontEnd* frontEnd)
    : TypedLayerObject(frontEnd, HomeDockList3DObject::create(objectManagerOf(frontEnd)))
{
}

void HomeDocksLayerObject::clear()
{
    object().clear();
}

void HomeDocksLayerObject::setHomeDocks(const std::vector<core::HomeDesc>& docks, uint32_t argb)
{
    object().setHomeDocks(docks, argb);
}

} // namespace vemo::kairon::pilot_deck
