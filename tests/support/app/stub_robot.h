// A connected robot as the robot manager hands it out, for tests where only its
// controller counts: fixed id, name and address, no data model. Any thread.
#pragma once

#include "host_api/controller/controller.h"
#include "host_api/services/i_robot.h"

#include <memory>
#include <string>
#include <utility>

namespace vemo::kairon::pilot_deck::test {

class StubRobot : public IRobot {
public:
    explicit StubRobot(std::shared_ptr<robot_platforms::kairon::ctrl::Controller> controller)
        : controller_(std::move(controller))
    {
    }

    std::string getId() const override { return "SN-1"; }
    std::string getName() const override { return "robot"; }
    std::string getIp() const override { return "127.0.0.1"; }
    std::shared_ptr<robot_platforms::kairon::ctrl::Controller> getController() const override { return controller_; }
    IRobotData* getRobotData() const override { return nullptr; }
    NrvnRobotClientDataModelHolder* getDataModelHolder() const override { return nullptr; }

private:
    const std::shared_ptr<robot_platforms::kairon::ctrl::Controller> controller_;
};

} // namespace vemo::kairon::pilot_deck::test
