// A robot wired to a real controller over a socket to the one fake robot, for
// plug-in tests that go through the production wait: its fixture selects
// robot() where its host needs it, then connects. The connection ends and the
// controller is detached when it goes. GUI thread.
#pragma once

#include "host_api/controller/controller.h"
#include "host_api/robots/robot.h"
#include "support/app/fake_robot_data.h"
#include "support/connect_replies.h"
#include "support/fake_robot.h"

#include <boost/make_shared.hpp>

#include <memory>

namespace vemo::kairon::pilot_deck::test {

class SocketRobot {
public:
    SocketRobot()
    {
        pilotdeck::test::answerConnectRequests(fake_);
        robot_ = boost::make_shared<Robot>("SN-0042", "Robot SN-0042",
                                           NrvnRobotTcpConnectSession{"robot", "127.0.0.1", fake_.port()});
        robot_->setRobotControllerAndData(controller_, &data_);
    }
    ~SocketRobot()
    {
        controller_->disconnect();
        robot_->detachController();
    }
    SocketRobot(const SocketRobot&) = delete;
    SocketRobot& operator=(const SocketRobot&) = delete;

    // Whether the controller connected within 10 s.
    bool connect()
    {
        const auto connected = controller_->asyncConnect("127.0.0.1", fake_.port());
        return connected.wait_for(boost::chrono::seconds(10)) == boost::future_status::ready &&
               connected.get().code == 0;
    }
    pilotdeck::test::FakeRobot& fake() { return fake_; }
    const pilotdeck::test::FakeRobot& fake() const { return fake_; }
    const boost::shared_ptr<Robot>& robot() const { return robot_; }
    // What the robot's controller keeps of it (its POIs, ...).
    FakeRobotData& data() { return data_; }

private:
    pilotdeck::test::FakeRobot fake_;
    FakeRobotData data_;
    std::shared_ptr<robot_platforms::kairon::ctrl::Controller> controller_ =
        robot_platforms::kairon::ctrl::Controller::create();
    boost::shared_ptr<Robot> robot_;
};

} // namespace vemo::kairon::pilot_deck::test
