// The axis triad: red, green and blue arrows along the robot frame's x, y
// and z, 1 m long unless scaled. The axis layer and the square markers use
// it. GUI thread only.
#pragma once

#include "scene/objects/object3d_container.h"

#include <boost/shared_ptr.hpp>

namespace vemo::robot_platforms::kairon::gui::obj {

class Axis3DContainer : public Object3DContainer {
public:
    explicit Axis3DContainer(Object3DManager* manager);
    ~Axis3DContainer() override;
    static boost::shared_ptr<Axis3DContainer> create(Object3DManager* manager);
};

} // namespace vemo::robot_platforms::kairon::gui::obj
