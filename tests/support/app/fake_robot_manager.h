// The robot registry for tests of the services that follow its two robot
// events (the test fires them itself) and of the workspace and its users: it
// can hold one connected Robot, a real one with a recording controller and fake
// data, and hand it out as the selected robot. Test thread (the GUI thread).
#pragma once

#include "context/base_service.h"
#include "fake_robot_data.h"
#include "recording_controller.h"
#include "host_api/robots/i_robot_manager.h"
#include "host_api/robots/robot.h"

#include <memory>

namespace vemo::kairon::pilot_deck::test {

class FakeRobotManager : public context::BaseService<FakeRobotManager>, public IRobotManager {
public:
    FakeRobotManager() { addProvide(typeid(IRobotManager)); }
    ~FakeRobotManager() override;

    boost::shared_ptr<IRobot> getRobot(const std::string& id) override;
    std::vector<boost::shared_ptr<IRobot>> getRobots() override;
    boost::shared_ptr<IRobot> getSelectedRobot() override { return selected_; }
    RobotEvent& robotConnectedEvent() override { return connected_; }
    RobotEvent& robotDisconnectedEvent() override { return disconnected_; }

    // Creates the robot "SN-1" on first use, with its controller and data, and selects it.
    const boost::shared_ptr<Robot>& connectRobot();
    // Null selects none.
    void setSelectedRobot(boost::shared_ptr<IRobot> robot) { selected_ = std::move(robot); }
    // Both valid after connectRobot.
    const std::shared_ptr<RecordingController>& controller() const { return controller_; }
    FakeRobotData& robotData() { return data_; }

protected:
    bool onStart() override { return true; }
    bool onStop() override { return true; }

private:
    RobotEvent connected_;
    RobotEvent disconnected_;
    FakeRobotData data_;
    std::shared_ptr<RecordingController> controller_;
    boost::shared_ptr<Robot> robot_;
    boost::shared_ptr<IRobot> selected_;
};

} // namespace vemo::kairon::pilot_deck::test
