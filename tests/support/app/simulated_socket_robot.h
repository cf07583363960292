// A robot wired to a real controller over a socket to the simulated robot,
// for plug-in tests of a robot that freezes or is killed under a request:
// the fixture selects robot() where its host needs it, then connects. The
// connection ends and the controller is detached when it goes. GUI thread.
#pragma once

#include "host_api/controller/controller.h"
#include "host_api/robots/robot.h"
#include "support/app/fake_robot_data.h"
#include "support/simulated_robot/simulated_robot.h"

#include <boost/make_shared.hpp>

#include <memory>
#include <string>

namespace vemo::kairon::pilot_deck::test {

class SimulatedSocketRobot {
public:
    explicit SimulatedSocketRobot(const std::string& serial = "FAKE-ROBOT-1") : simulated_(0, serial)
    {
        robot_ = boost::make_shared<Robot>(serial, serial,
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

    // Whether the controller connected within its own connect deadline.
    bool connect()
    {
        const auto connected = controller_->asyncConnect("127.0.0.1", simulated_.port());
        const auto deadline = robot_platforms::kairon::ctrl::ControllerOptions().connectDeadline * 2;
        return connected.wait_for(boost::chrono::milliseconds(deadline.count())) == boost::future_status::ready &&
               connected.get().code == 0;
    }
    pilotdeck::test::SimulatedRobot& simulated() { return simulated_; }
    const boost::shared_ptr<Robot>& robot() const { return robot_; }
    const std::shared_ptr<robot_platforms::kairon::ctrl::Controller>& controller() const { return controller_; }

private:
    pilotdeck::test::SimulatedRobot simulated_;
    FakeRobotData data_;
    std::shared_ptr<robot_platforms::kairon::ctrl::Controller> controller_ =
        robot_platforms::kairon::ctrl::Controller::create();
    boost::shared_ptr<Robot> robot_;
};

} // namespace vemo::kairon::pilot_deck::test
