// A milestone pin: a violet dart pointing straight down whose tip touches the
// ground at the object's position. GUI thread only.
#pragma once

#include "scene/objects/object3d_container.h"

#include <boost/shared_ptr.hpp>

namespace vemo::robot_platforms::kairon::gui::obj {

class MileStone3DObject : public Object3DContainer {
public:
    explicit MileStone3DObject(Object3DManager* manager);
    ~MileStone3DObject() override;
    static boost::shared_ptr<MileStone3DObject> create(Object3DManager* manager);
};

} // namespace vemo::robot_platforms::kairon::gui::obj
