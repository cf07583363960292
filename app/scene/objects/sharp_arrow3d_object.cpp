/*
 * Wraps a lit dart node as a scene object: the node is built once from the shape, and a later
 * colour change rewrites the body's vertices in place.
 */
#include "scene/objects/sharp_arrow3d_object.h"

namespace vemo::robot_platforms::kairon::gui::obj {

SharpArrow3DObject::SharpArrow3DObject(Object3DManager* manager, const SharpArrowShape& shape)
    : Object3DBase(manager), shape_(shape)
{
    setSceneNode(createSharpArrowNode(manager, shape, true));
}

SharpArrow3DObject::~SharpArrow3DObject() = default;

boost::shared_ptr<SharpArrow3DObject> SharpArrow3DObject::create(Object3DManager* manager,
                                                                 const SharpArrowShape& shape)
{
    return boost::shared_ptr<SharpArrow3DObject>(new SharpArrow3DObject(manager, shape));
}

void SharpArrow3DObject::setColor(uint32_t argb)
{
    // color() reads this copy, not the mesh, so both are updated together.
    shape_.color = argb;
    setSharpArrowBodyColor(sceneNode(), argb);
}

} // namespace vemo::robot_platforms::kairon::gui::obj
