// The robot's UWB map as one point object per located point, rebuilt from
// the whole map by the UWB map layer. GUI thread only.
#pragma once

#include "scene/objects/object3d_container.h"

#include "features/location_provider/points_map.h"

#include <boost/shared_ptr.hpp>

namespace vemo::robot_platforms::kairon::gui::obj {

class UwbMap3DObject : public Object3DContainer {
public:
    explicit UwbMap3DObject(Object3DManager* manager);
    ~UwbMap3DObject() override;
    static boost::shared_ptr<UwbMap3DObject> create(Object3DManager* manager);

    // An empty handle leaves the object empty.
    void setUwbPoints(const features::location_provider::PointsMap& map);
    void clear();
};

} // namespace vemo::robot_platforms::kairon::gui::obj
