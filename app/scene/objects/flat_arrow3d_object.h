// A flat arrow on the ground; turned by a yaw it points along that heading.
// Available to layers. GUI thread only.
#pragma once

#include "scene/objects/coloured_node_object.h"
#include "scene/objects/flat_arrow_scene_node.h"

#include <boost/shared_ptr.hpp>

namespace vemo::robot_platforms::kairon::gui::obj {

class FlatArrow3DObject : public ColouredNodeObject<FlatArrowSceneNode> {
public:
    using ColouredNodeObject::ColouredNodeObject;
    ~FlatArrow3DObject() override;
    static boost::shared_ptr<FlatArrow3DObject> create(Object3DManager* manager, irr::video::SColor colour);
};

} // namespace vemo::robot_platforms::kairon::gui::obj
