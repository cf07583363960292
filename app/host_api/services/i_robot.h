// One connected robot as the robot manager hands it out: id, name, address, its
// controller and the data model that shows its state. Services, commands and
// plug-ins hold it by shared pointer; any thread.
#pragma once

#include <memory>
#include <string>

namespace vemo::robot_platforms::kairon::ctrl {
class Controller;
}

namespace vemo::kairon::pilot_deck {

class IRobotData;
class NrvnRobotClientDataModelHolder;

class IRobot {
public:
    virtual ~IRobot() = default;

    virtual std::string getId() const = 0;
    virtual std::string getName() const = 0;
    // The first address the robot was reached at.
    virtual std::string getIp() const = 0;
    // Empty once the robot was detached from its connection.
    virtual std::shared_ptr<robot_platforms::kairon::ctrl::Controller> getController() const = 0;
    // The main window's model of this robot's state; null once detached.
    virtual IRobotData* getRobotData() const = 0;
    // The holder of that model, which watches the controller's data signals; null once detached.
    virtual NrvnRobotClientDataModelHolder* getDataModelHolder() const = 0;
};

} // namespace vemo::kairon::pilot_deck
