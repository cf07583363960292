/*
 * Keeps a robot's fixed identity beside a controller, data pointer and model holder that are set
 * and cleared together under one mutex. The identity getters take no lock because their fields are
 * const. Attaching fills the changeable members, and detaching, which the destructor also runs,
 * empties them and disconnects the controller.
 */
#include "host_api/robots/robot.h"

#include "host_api/controller/controller.h"

#include <stdexcept>
#include <utility>

namespace vemo::kairon::pilot_deck {

Robot::Robot(std::string id, std::string name, NrvnRobotTcpConnectSession connectSession)
    : id_(std::move(id)), name_(std::move(name)), connectSession_(std::move(connectSession))
{
}

Robot::~Robot()
{
    detachController();
}

std::string Robot::getId() const
{
    return id_;
}

std::string Robot::getName() const
{
    return name_;
}

std::string Robot::getIp() const
{
    return connectSession_.ip;
}

Robot::ControllerPtr Robot::getController() const
{
    // The shared pointer is copied under the lock, so the caller's copy keeps the controller alive
    // even if the robot is detached right afterwards.
    std::lock_guard<std::mutex> lock(mutex_);
    return controller_;
}

IRobotData* Robot::getRobotData() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return robotData_;
}

NrvnRobotClientDataModelHolder* Robot::getDataModelHolder() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return dataModelHolder_;
}

void Robot::setRobotControllerAndData(ControllerPtr controller, IRobotData* robotData,
                                      NrvnRobotClientDataModelHolder* dataModelHolder)
{
    // The checks all precede the first assignment, so a throw changes no member. A null
    // dataModelHolder is accepted.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!controller)
        throw std::runtime_error("Robot::setRobotControllerAndData(), null pointer.");
    if (controller_)
        throw std::runtime_error("Robot::setRobotControllerAndData(), controller already exists.");
    if (robotData == nullptr)
        throw std::runtime_error("Robot::setRobotControllerAndData(), null pointer of robotData.");
    if (robotData_ != nullptr)
        throw std::runtime_error("Robot::setRobotControllerAndData(), robot data already exists.");
    controller_ = std::move(controller);
    robotData_ = robotData;
    dataModelHolder_ = dataModelHolder;
}

void Robot::detachController()
{
    ControllerPtr controller;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the pointer out under the lock makes a repeated call, such as the destructor's
        // after an explicit detach, find null and skip the disconnect.
        controller = std::move(controller_);
        controller_.reset();
        robotData_ = nullptr;
        dataModelHolder_ = nullptr;
    }
    // Outside the lock: the wait for the controller's threads must not block readers.
    if (controller)
        controller->disconnect();
}

} // namespace vemo::kairon::pilot_deck
