/*
 * Forwards scale, colour and poses to an ArrowList3DObject, created in the front end's object
 * manager at construction and passed to the base.
 */
#include "layers/arrow_layer_object.h"

namespace vemo::kairon::pilot_deck {

using robot_platforms::kairon::gui::obj::ArrowList3DObject;

ArrowLayerObject::ArrowLayerObject(FrontEnd* frontEnd)
    : TypedLayerObject(frontEnd, ArrowList3DObject::create(objectManagerOf(frontEnd)))
{
}

void ArrowLayerObject::setPosition(const core::Location& location)
{
    position_ = location;
    // Qualified to reach the base version; the copy above exists because position() answers from
    // it.
    TypedLayerObject::setPosition(location);
}

void ArrowLayerObject::setScale(const irr::core::vector3df& scale)
{
    object().setArrowScale(scale.X, scale.Y, scale.Z);
}

void ArrowLayerObject::setColor(const uint32_t& argb)
{
    object().setColor(irr::video::SColor(argb));
}

void ArrowLayerObject::setArrows(const std::vector<core::Pose>& poses)
{
    object().setArrows(poses);
}

} // namespace vemo::kairon::pilot_deck
