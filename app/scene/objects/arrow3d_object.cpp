/*
 * Puts each new arrow straight into a shared_ptr, the form in which arrow lists and axis triads
 * add it.
 */
#include "scene/objects/arrow3d_object.h"

namespace vemo::robot_platforms::kairon::gui::obj {

Arrow3DObject::~Arrow3DObject() = default;

boost::shared_ptr<Arrow3DObject> Arrow3DObject::create(Object3DManager* manager, irr::video::SColor colour)
{
    return boost::shared_ptr<Arrow3DObject>(new Arrow3DObject(manager, colour));
}

} // namespace vemo::robot_platforms::kairon::gui::obj
