// The robot glyph of the 3D view: a container scaled uniformly by the robot's
// size, carrying its disc colour, collision footprint and up to two zones ahead
// of it. The robot layer feeds it from the robot configuration. This form keeps
// the values; the disc, arrow and rectangle children are built by the geometric
// object kinds. GUI thread only.
#pragma once

#include "scene/objects/object3d_container.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {

// Metres; length along the robot's heading, width across it.
struct RobotFootprint {
    bool show = false;
    float length = 0;
    float width = 0;
};

// (length, width) pairs in metres, slow-down zone first, then the stop zone.
struct RobotZones {
    bool show = false;
    std::vector<std::pair<float, float>> sizes;
};

class Robot3DObject : public Object3DContainer {
public:
    static constexpr float defaultSize = 0.36f;
    static constexpr uint32_t defaultDiscColor = 0x660000FF;

    explicit Robot3DObject(Object3DManager* manager);
    ~Robot3DObject() override;

    // Below 1.1920929e-7 (zero and negative sizes included) the default size.
    void setSize(float size);
    // Starts at 1, the initial scale, so extents divide by it before any setSize.
    float size() const { return size_; }
    void setFootprint(const RobotFootprint& footprint);
    void setZones(const RobotZones& zones);
    // ARGB.
    void setDiscColor(uint32_t argb);

    const RobotFootprint& footprint() const { return footprint_; }
    const RobotZones& zones() const { return zones_; }
    uint32_t discColor() const { return discColor_; }

private:
    float size_ = 1;
    RobotFootprint footprint_;
    RobotZones zones_;
    uint32_t discColor_ = defaultDiscColor;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
