// The robot's UWB map as one point object per located point, rebuilt from
// the whole map by the UWB map layer. GUI thread only.
#pragma once

#include "scene/objects/object3d_container.h"

#include "scene/objects/uwb_point.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {

class UwbMap3DObject : public Object3DContainer {
public:
    explicit UwbMap3DObject(Object3DManager* manager);
    ~UwbMap3DObject() override;
    static boost::shared_ptr<UwbMap3DObject> create(Object3DManager* manager);

    void setUwbPoints(const std::vector<UwbPoint>& points);
    void clear();
};

} // namespace vemo::robot_platforms::kairon::gui::obj
