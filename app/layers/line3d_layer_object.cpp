/*
 * Passes colour, box size and segments unchanged to the one Line3DObject that the constructor
 * creates in the front end's object manager. It keeps no copy, so reading a value back is not
 * possible here.
 */
#include "layers/line3d_layer_object.h"

namespace vemo::kairon::pilot_deck {

using robot_platforms::kairon::gui::obj::Line3DObject;

Line3DLayerObject::Line3DLayerObject(FrontEnd* frontEnd)
    : TypedLayerObject(frontEnd, Line3DObject::create(objectManagerOf(frontEnd)))
{
}

void Line3DLayerObject::setColor(const uint32_t& argb)
{
    object().setColor(argb);
}

void Line3DLayerObject::setLineSize(const float& width, const float& height)
{
    object().setSize(width, height);
}

void Line3DLayerObject::setLines(const std::vector<core::Line>& lines)
{
    object().setSegments(lines);
}

} // namespace vemo::kairon::pilot_deck
