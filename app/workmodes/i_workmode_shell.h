// What the default workmode asks of the main window: the move options of a
// Ctrl click and the health form behind the robot's warning icon. The main
// window's shell extends it. GUI thread.
#pragma once

#include "features/motion_planner/move_options.h"
#include "host_api/controller/controller_device_info.h"

#include <boost/optional.hpp>

namespace vemo::kairon::pilot_deck {

class IWorkmodeShell {
public:
    virtual ~IWorkmodeShell();

    // Runs the move-options dialog modally, its choices limited to what the
    // robot's firmware offers; none when it was not accepted.
    virtual boost::optional<features::motion_planner::MoveOptions> runMoveOptionsDialog(
        const robot_platforms::kairon::ctrl::ControllerDeviceInfo& device) = 0;
    // Shows the robot's base health form.
    virtual void showBaseHealthInfoForm() = 0;
};

} // namespace vemo::kairon::pilot_deck
