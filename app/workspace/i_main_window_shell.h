// The main window as the workspace, its workmodes, the commands, the facade and
// the map editors see it: the application's one seam to that window, so that
// none of them needs its class and no test opens its dialogs. The main window
// implements it. GUI thread.
#pragma once

#include "controller/controller_device_info.h"
#include "features/motion_planner/move_options.h"

#include <boost/optional.hpp>

namespace vemo::kairon::pilot_deck {

class IMainWindowShell {
public:
    virtual ~IMainWindowShell();

    // Runs the move-options dialog modally, its choices limited to what the
    // robot's firmware offers; none when it was not accepted.
    virtual boost::optional<features::motion_planner::MoveOptions> runMoveOptionsDialog(
        const robot_platforms::kairon::ctrl::ControllerDeviceInfo& device) = 0;
    // Shows the robot's base health form.
    virtual void showBaseHealthInfoForm() = 0;
};

} // namespace vemo::kairon::pilot_deck
