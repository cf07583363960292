// The robot registry as services, commands, layers and plug-ins see it: the
// connected robots by id, the selected one, and the two robot events. Found in
// the application context by this type. Lookups from any thread; the events
// fire on the GUI thread.
#pragma once

#include "host_api/controller/callback_event.h"
#include "host_api/services/i_robot.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

class IRobotManager {
public:
    // Connected or disconnected robot; handlers bind a strong pointer to their owner.
    using RobotEvent = CallbackEvent<boost::shared_ptr<IRobot>>;

    virtual ~IRobotManager() = default;

    // Null when no robot has that id. A returned robot stays valid after it was removed.
    virtual boost::shared_ptr<IRobot> getRobot(const std::string& id) = 0;
    // In no particular order.
    virtual std::vector<boost::shared_ptr<IRobot>> getRobots() = 0;
    // Null when none is selected.
    virtual boost::shared_ptr<IRobot> getSelectedRobot() = 0;
    // Fired after a robot was registered and selected.
    virtual RobotEvent& robotConnectedEvent() = 0;
    // Fired after a robot was removed, before its controller is detached.
    virtual RobotEvent& robotDisconnectedEvent() = 0;
};

} // namespace vemo::kairon::pilot_deck
