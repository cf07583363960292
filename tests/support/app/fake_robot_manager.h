// The robot registry for tests of the services that follow its two robot
// events: it knows no robots, and the test fires the events itself. Test
// thread (the GUI thread).
#pragma once

#include "context/base_service.h"
#include "robots/i_robot_manager.h"

namespace vemo::kairon::pilot_deck::test {

class FakeRobotManager : public context::BaseService<FakeRobotManager>, public IRobotManager {
public:
    FakeRobotManager() { addProvide(typeid(IRobotManager)); }

    boost::shared_ptr<IRobot> getRobot(const std::string&) override { return nullptr; }
    std::vector<boost::shared_ptr<IRobot>> getRobots() override { return {}; }
    boost::shared_ptr<IRobot> getSelectedRobot() override { return nullptr; }
    RobotEvent& robotConnectedEvent() override { return connected_; }
    RobotEvent& robotDisconnectedEvent() override { return disconnected_; }

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    RobotEvent connected_;
    RobotEvent disconnected_;
};

} // namespace vemo::kairon::pilot_deck::test
