// As SocketRobot, over the simulated robot, for plug-in tests that need the
// robot to keep what it is sent: a robot wired to a real controller over a
// socket to it, which its fixture selects where its host needs it, then
// connects. The connection ends and the controller is detached when it goes.
// GUI thread.
#pragma once

#include "host_api/controller/controller.h"
#include "host_api/robots/robot.h"
#include "support/app/fake_robot_data.h"
#include "support/simulated_robot/simulated_robot.h"

#include <boost/make_shared.hpp>

#include <memory>

namespace vemo::kairon::pilot_deck::test {

class SimulatedSocketRobot {
public:
    SimulatedSocketRobot()
    {
        simulated_.setRecording(true);
        robot_ = boost::make_shared<Robot>("SN-0042", "Robot SN-0042",
                                           NrvnRobotTcpConnectSession{"robot", "127.0.0.1", simulated_.port()});
        robot_->setRobotControllerAndData(controller_, &data_);
    }
    ~SimulatedSocketRobot()
    {
        controller_->disconnect();
        robot_->detachController();
    }
    SimulatedSocketRobot(const SimulatedSocketRobot&) = delete;
    SimulatedSocketRobot& operator=(const SimulatedSocketRobot&) = delete;

    // Whether the controller connected within 10 s.
    bool connect()
    {
        const auto connected = controller_->asyncConnect("127.0.0.1", simulated_.port());
        return connected.wait_for(boost::chrono::seconds(10)) == boost::future_status::ready &&
               connected.get().code == 0;
    }
    pilotdeck::test::SimulatedRobot& simulated() { return simulated_; }
    const boost::shared_ptr<Robot>& robot() const { return robot_; }
    robot_platforms::kairon::ctrl::Controller& controller() { return *controller_; }
    // What the robot's controller keeps of it.
    FakeRobotData& data() { return data_; }

private:
    pilotdeck::test::SimulatedRobot simulated_{0, "SN-0042"};
    FakeRobotData data_;
    std::shared_ptr<robot_platforms::kairon::ctrl::Controller> controller_ =
        robot_platforms::kairon::ctrl::Controller::create();
    boost::shared_ptr<Robot> robot_;
};

} // namespace vemo::kairon::pilot_deck::test
