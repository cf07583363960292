// One solid arrow, pointing up (robot +z) until turned. GUI thread only.
#pragma once

#include "scene/objects/arrow_scene_node.h"
#include "scene/objects/coloured_node_object.h"

#include <boost/shared_ptr.hpp>

namespace vemo::robot_platforms::kairon::gui::obj {

class Arrow3DObject : public ColouredNodeObject<ArrowSceneNode> {
public:
    using ColouredNodeObject::ColouredNodeObject;
    ~Arrow3DObject() override;
    static boost::shared_ptr<Arrow3DObject> create(Object3DManager* manager, irr::video::SColor colour);
};

} // namespace vemo::robot_platforms::kairon::gui::obj
