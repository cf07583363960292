// A flag marker (pole and pennant), placed and turned with the base
// operations. Available to layers. GUI thread only.
#pragma once

#include "scene/objects/coloured_node_object.h"
#include "scene/objects/flag_scene_node.h"

#include <boost/shared_ptr.hpp>

namespace vemo::robot_platforms::kairon::gui::obj {

class Flag3DObject : public ColouredNodeObject<FlagSceneNode> {
public:
    using ColouredNodeObject::ColouredNodeObject;
    ~Flag3DObject() override;
    static boost::shared_ptr<Flag3DObject> create(Object3DManager* manager, irr::video::SColor colour);
};

} // namespace vemo::robot_platforms::kairon::gui::obj
