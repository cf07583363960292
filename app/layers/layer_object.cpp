/*
 * Hands visibility and placement calls straight to the 3D object held since construction. No value
 * is copied here, so the scene object alone holds the state, and both pointers stay the same for
 * the wrapper's lifetime.
 */
#include "layers/layer_object.h"

#include "scene/objects/object3d_base.h"

namespace vemo::kairon::pilot_deck {

LayerObject::LayerObject(FrontEnd* frontEnd, Object3DPtr object) : frontEnd_(frontEnd), object_(std::move(object)) {}

void LayerObject::setVisible(bool visible)
{
    object_->setVisible(visible);
}

void LayerObject::setPosition(const core::Location& location)
{
    object_->setPosition(location);
}

void LayerObject::setRotation(const core::Rotation& rotation)
{
    object_->setRotation(rotation);
}

void LayerObject::setPose(const core::Pose& pose)
{
    object_->setPose(pose);
}

void LayerObject::setScale(const irr::core::vector3df& scale)
{
    object_->setScale(scale);
}

} // namespace vemo::kairon::pilot_deck
