// A set of poses as arrows on the ground, each pointing along its pose's
// heading. The arrow layer object forwards its settings, which take effect at
// the next setArrows. GUI thread only.
#pragma once

#include "scene/objects/object3d_container.h"

#include "core/pose.h"

#include <irrlicht/SColor.h>

#include <boost/shared_ptr.hpp>

#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {

class ArrowList3DObject : public Object3DContainer {
public:
    explicit ArrowList3DObject(Object3DManager* manager);
    ~ArrowList3DObject() override;
    static boost::shared_ptr<ArrowList3DObject> create(Object3DManager* manager);

    void setColor(irr::video::SColor colour) { colour_ = colour; }
    irr::video::SColor color() const { return colour_; }
    // Robot axes: z is the arrows' length, x and y their thickness.
    void setArrowScale(float x, float y, float z) { arrowScale_ = {x, y, z}; }
    // Only for the arrows of the next setArrows; neither the shown arrows nor
    // the list's own node change.
    void setVisible(bool visible) override { visible_ = visible; }
    // One arrow per pose on the ground plane (the pose's z is not used).
    void setArrows(const std::vector<core::Pose>& poses);

private:
    irr::video::SColor colour_{0x00FF0000};
    bool visible_ = true;
    irr::core::vector3df arrowScale_{0.5f, 0.5f, 0.5f};
};

} // namespace vemo::robot_platforms::kairon::gui::obj
