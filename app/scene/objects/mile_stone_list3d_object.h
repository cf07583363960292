// The way points of the robot's current motion as milestone pins, rebuilt
// from the whole list by the milestone layer. GUI thread only.
#pragma once

#include "scene/objects/object3d_container.h"

#include "core/location.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {

class MileStoneList3DObject : public Object3DContainer {
public:
    explicit MileStoneList3DObject(Object3DManager* manager);
    ~MileStoneList3DObject() override;
    static boost::shared_ptr<MileStoneList3DObject> create(Object3DManager* manager);

    void setMilestones(const std::vector<core::Location>& milestones);
};

} // namespace vemo::robot_platforms::kairon::gui::obj
