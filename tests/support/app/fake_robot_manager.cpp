/*
 * Keeps at most one robot, built on demand and wired to the recording controller and the fake
 * data, and drops it before that data goes away.
 */
#include "fake_robot_manager.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck::test {

// The robot detaches its controller while the data it points at still lives.
FakeRobotManager::~FakeRobotManager()
{
    selected_.reset();
    robot_.reset();
}

boost::shared_ptr<IRobot> FakeRobotManager::getRobot(const std::string& id)
{
    return robot_ && robot_->getId() == id ? robot_ : nullptr;
}

std::vector<boost::shared_ptr<IRobot>> FakeRobotManager::getRobots()
{
    if (!robot_) return {};
    return {robot_};
}

const boost::shared_ptr<Robot>& FakeRobotManager::connectRobot()
{
    // Built once: later calls return the same robot and only select it again. Neither path fires
    // the connected event.
    if (!robot_) {
        controller_ = std::make_shared<RecordingController>();
        robot_ = boost::make_shared<Robot>("SN-1", "Robot SN-1", NrvnRobotTcpConnectSession{"robot", "127.0.0.1", 1445});
        robot_->setRobotControllerAndData(controller_, &data_);
    }
    selected_ = robot_;
    return robot_;
}

} // namespace vemo::kairon::pilot_deck::test
