/*
 * Adds a factory and destructor to the flag object; ColouredNodeObject makes the node and sets its
 * colour.
 */
#include "scene/objects/flag3d_object.h"

namespace vemo::robot_platforms::kairon::gui::obj {

Flag3DObject::~Flag3DObject() = default;

boost::shared_ptr<Flag3DObject> Flag3DObject::create(Object3DManager* manager, irr::video::SColor colour)
{
    return boost::shared_ptr<Flag3DObject>(new Flag3DObject(manager, colour));
}

} // namespace vemo::robot_platforms::kairon::gui::obj
