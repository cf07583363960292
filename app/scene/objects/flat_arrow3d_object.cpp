/*
 * Adds a factory and destructor to the flat arrow object; ColouredNodeObject makes the node and
 * passes it the colour.
 */
#include "scene/objects/flat_arrow3d_object.h"

namespace vemo::robot_platforms::kairon::gui::obj {

FlatArrow3DObject::~FlatArrow3DObject() = default;

boost::shared_ptr<FlatArrow3DObject> FlatArrow3DObject::create(Object3DManager* manager, irr::video::SColor colour)
{
    return boost::shared_ptr<FlatArrow3DObject>(new FlatArrow3DObject(manager, colour));
}

} // namespace vemo::robot_platforms::kairon::gui::obj
