// What the POI plug-in's collaborators (the robot synchronisation and the
// dialog flows) ask of the plug-in. Each call looks the host's services up
// again, so a robot or workspace that went away answers empty. GUI thread.
#pragma once

#include "core/pose_entry.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace vemo::robot_platforms::kairon::ctrl {
class Controller;
}

namespace vemo::kairon::pilot_deck {

class IRobot;
class IRobotData;
class IWorkspace;

// Copies of the selected POIs by id, or the previewed new POI while the create dialog is open.
using PoiSelection = std::map<std::string, core::PoseEntry>;

struct PoiPluginCalls {
    // The selected robot; null without one.
    std::function<boost::shared_ptr<IRobot>()> robot;
    std::function<std::shared_ptr<robot_platforms::kairon::ctrl::Controller>()> controller;
    // The current robot's data, which is writable; null without a robot.
    std::function<IRobotData*()> data;
    std::function<boost::shared_ptr<IWorkspace>()> workspace;
    std::function<bool()> selectWorkmodeActive;
    std::function<void()> leaveSelectWorkmode;
    // A key of the current robot's POI map or of the selection.
    std::function<bool(const std::string&)> idUsed;
    // The POI set or the selection changed: emits sigUpdatePois.
    std::function<void()> announce;
};

} // namespace vemo::kairon::pilot_deck
