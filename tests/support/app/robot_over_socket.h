// A robot wired to a real controller over a socket to one of the tests' peers
// (the fake or the simulated robot), for plug-in tests that go through the
// production wait: the fixture selects robot() where its host needs it, then
// connects. The controller takes the options given (a shorter request time-out, ...). The connection ends and the controller is detached when it goes.
// GUI thread.
#pragma once

#include "host_api/controller/controller.h"
#include "host_api/robots/robot.h"
#include "support/app/fake_robot_data.h"

#include <boost/make_shared.hpp>

#include <memory>
#include <string>
#include <utility>

namespace vemo::kairon::pilot_deck::test {

template <class Peer>
class RobotOverSocket {
public:
    template <class... PeerArgs>
    RobotOverSocket(const std::string& serial, const std::string& name,
                    robot_platforms::kairon::ctrl::ControllerOptions options, PeerArgs&&... peerArgs)
        : peer_(std::forward<PeerArgs>(peerArgs)...),
          controller_(robot_platforms::kairon::ctrl::Controller::create(std::move(options)))
    {
        robot_ = boost::make_shared<Robot>(serial, name,
                                           NrvnRobotTcpConnectSession{"robot", "127.0.0.1", peer_.port()});
        robot_->setRobotControllerAndData(controller_, &data_);
    }
    ~RobotOverSocket()
    {
        controller_->disconnect();
        robot_->detachController();
    }
    RobotOverSocket(const RobotOverSocket&) = delete;
    RobotOverSocket& operator=(const RobotOverSocket&) = delete;

    // Whether the controller connected within twice its own connect deadline.
    bool connect()
    {
        const auto connected = controller_->asyncConnect("127.0.0.1", peer_.port());
        const auto deadline = robot_platforms::kairon::ctrl::ControllerOptions().connectDeadline * 2;
        return connected.wait_for(boost::chrono::milliseconds(deadline.count())) == boost::future_status::ready &&
               connected.get().code == 0;
    }
    const boost::shared_ptr<Robot>& robot() const { return robot_; }
    const std::shared_ptr<robot_platforms::kairon::ctrl::Controller>& controller() const { return controller_; }
    // What the robot's controller keeps of it (its POIs, ...).
    FakeRobotData& data() { return data_; }

protected:
    Peer& peer() { return peer_; }
    const Peer& peer() const { return peer_; }

private:
    Peer peer_;
    FakeRobotData data_;
    std::shared_ptr<robot_platforms::kairon::ctrl::Controller> controller_;
    boost::shared_ptr<Robot> robot_;
};

} // namespace vemo::kairon::pilot_deck::test
