/*
 * Hands colour, size and segments directly to one VirtualWallList3DObject created through the
 * view's object manager. Nothing is cached or compared, so repeated identical calls are forwarded
 * again; a caller that wants to avoid them has to compare first.
 */
#include "layers/style_line_layer_object.h"

namespace vemo::kairon::pilot_deck {

using robot_platforms::kairon::gui::obj::VirtualWallList3DObject;

StyleLineLayerObject::StyleLineLayerObject(FrontEnd* frontEnd)
    : TypedLayerObject(frontEnd, VirtualWallList3DObject::create(objectManagerOf(frontEnd)))
{
}

void StyleLineLayerObject::setColor(const uint32_t& argb)
{
    object().setColor(argb);
}

void StyleLineLayerObject::setLineSize(const float& width, const float& height)
{
    object().setSize(width, height);
}

void StyleLineLayerObject::setLines(const std::vector<core::Line>& lines)
{
    object().setWalls(lines);
}

} // namespace vemo::kairon::pilot_deck
