/*
 * Wraps an unlit dart of fixed shape as a scene object; only its colour varies, kept here for the
 * getter and written into the mesh on change.
 */
#include "scene/objects/sharp_arrow_ii3d_object.h"

#include "scene/objects/sharp_arrow_mesh.h"

namespace vemo::robot_platforms::kairon::gui::obj {

SharpArrowII3DObject::SharpArrowII3DObject(Object3DManager* manager, uint32_t argb)
    : Object3DBase(manager), colour_(argb)
{
    // The notch of 0 puts the rear ground point at the origin, straight between the two apexes.
    setSceneNode(createSharpArrowNode(manager, SharpArrowShape{argb, 0.3f, 1.0f, 0, 0.2f, 0.6f}, false));
}

SharpArrowII3DObject::~SharpArrowII3DObject() = default;

boost::shared_ptr<SharpArrowII3DObject> SharpArrowII3DObject::create(Object3DManager* manager, uint32_t argb)
{
    return boost::shared_ptr<SharpArrowII3DObject>(new SharpArrowII3DObject(manager, argb));
}

void SharpArrowII3DObject::setColor(uint32_t argb)
{
    colour_ = argb;
    setSharpArrowBodyColor(sceneNode(), argb);
}

} // namespace vemo::robot_platforms::kairon::gui::obj
