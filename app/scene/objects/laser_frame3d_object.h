// The latest laser scan of a robot as a translucent fan with a mark at every
// point. The laser-area layer places it at the scan pose, 0.01 up, and hands
// it each new scan (an empty one while hidden). GUI thread only.
#pragma once

#include "scene/objects/object3d_base.h"

#include "features/system_resource/laser_point.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {

class LaserFrameSceneNode;

class LaserFrame3DObject : public Object3DBase {
public:
    explicit LaserFrame3DObject(Object3DManager* manager);
    ~LaserFrame3DObject() override;

    static boost::shared_ptr<LaserFrame3DObject> create(Object3DManager* manager);

    // ARGB; the fan's alpha is always 0x20, the marks keep this alpha ORed in.
    void setColor(uint32_t argb);
    uint32_t color() const { return color_; }
    void setScan(const std::vector<features::system_resource::LaserPoint>& points);

    LaserFrameSceneNode* laserNode() const { return laser_; }

private:
    uint32_t color_ = 0x00FF0000;
    LaserFrameSceneNode* laser_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
