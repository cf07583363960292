// What the live scene shows, as values: when the scene becomes current its
// content attaches to the front end and names the 3D objects to show; every
// frame it updates and hands over the objects to hang under the root, in
// order, with the robot pose the camera follows. The map view puts one in its
// front end's host record; the layers fill it. GUI thread only.
#pragma once

#include "core/pose.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <irrlicht/line3d.h>
#include <irrlicht/vector3d.h>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {
class IRobotData;
}

namespace vemo::robot_platforms::kairon::gui {

class IrrVisualFrontEndImpl;
namespace obj {
class Object3DBase;
}

// What the heads-up lines show of the robot.
struct HudValues {
    // None while the robot does not answer: its last pose is not where it is.
    boost::optional<core::Pose> pose;
    std::string platformVersion;
};

struct SceneFrame {
    std::vector<boost::shared_ptr<obj::Object3DBase>> objects;
    // Zero when there is no robot to follow.
    core::Pose trackedPose;
    // None without a robot: the lines keep what they show.
    boost::optional<HudValues> hud;
};

class SceneContent {
public:
    using Objects = std::vector<boost::shared_ptr<obj::Object3DBase>>;

    virtual ~SceneContent();

    // The scene became current on the front end: the objects to show first.
    virtual Objects attach(::vemo::kairon::pilot_deck::IRobotData* data, IrrVisualFrontEndImpl* frontEnd) = 0;
    virtual SceneFrame frame(::vemo::kairon::pilot_deck::IRobotData* data, IrrVisualFrontEndImpl* frontEnd) = 0;
    virtual void detach(IrrVisualFrontEndImpl* frontEnd) = 0;
    // Where the ray meets the map's first object; false without one or a hit.
    virtual bool hitMap(IrrVisualFrontEndImpl* frontEnd, const irr::core::line3df& ray,
                        irr::core::vector3df& hit) = 0;
};

} // namespace vemo::robot_platforms::kairon::gui
