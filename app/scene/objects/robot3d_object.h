// The robot glyph of the 3D view: a translucent disc of the robot's size with
// a heading arrow above it, the collision footprint and up to two zones ahead
// of it. The container is scaled uniformly by the robot's size and its
// children are built in units of it. The robot layer feeds it from the robot
// configuration (size first, then footprint and zones). GUI thread only.
#pragma once

#include "scene/objects/object3d_container.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {

class PieMeshObject;
class RectArea3DObject;
class SharpArrow3DObject;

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
    static constexpr uint32_t defaultDiscColor = 0x660000FF;

    explicit Robot3DObject(Object3DManager* manager);
    ~Robot3DObject() override;
    static boost::shared_ptr<Robot3DObject> create(Object3DManager* manager);

    // Below 1.1920929e-7 (zero and negative sizes included) the default, 0.36.
    void setSize(float size);
    // Starts at 1, the initial scale, so extents divide by it before any setSize.
    float size() const { return size_; }
    // Rebuilt at the size stored now; show unset removes it.
    void setFootprint(const RobotFootprint& footprint);
    // Pairs with both extents below 1e-6 are skipped; a third used pair is ignored.
    void setZones(const RobotZones& zones);
    // ARGB.
    void setDiscColor(uint32_t argb);
    // The arrow's solid body; its wireframe stays grey.
    void setArrowColor(uint32_t argb);

    const RobotFootprint& footprint() const { return footprint_; }
    const RobotZones& zones() const { return zones_; }
    uint32_t discColor() const { return discColor_; }
    const boost::shared_ptr<SharpArrow3DObject>& arrow() const { return arrow_; }
    const boost::shared_ptr<PieMeshObject>& disc() const { return disc_; }
    // Empty while not shown.
    const boost::shared_ptr<RectArea3DObject>& footprintArea() const { return footprintArea_; }
    const boost::shared_ptr<RectArea3DObject>& zone(int index) const { return index ? zone2_ : zone1_; }

private:
    void removeArea(boost::shared_ptr<RectArea3DObject>& area);
    boost::shared_ptr<RectArea3DObject> addArea(float length, float width, uint32_t fill, uint32_t border,
                                                bool forward);

    float size_ = 1;
    boost::shared_ptr<SharpArrow3DObject> arrow_;
    boost::shared_ptr<PieMeshObject> disc_;
    boost::shared_ptr<RectArea3DObject> footprintArea_;
    boost::shared_ptr<RectArea3DObject> zone1_;
    boost::shared_ptr<RectArea3DObject> zone2_;
    RobotFootprint footprint_;
    RobotZones zones_;
    uint32_t discColor_ = defaultDiscColor;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
