// The robot manager's robot: the addresses it was reached at, and once
// connected its controller and the main window's data model. Created only by
// the manager; read from any thread, attached and detached on the GUI thread.
#pragma once

#include "host_api/services/i_robot.h"
#include "host_api/services/nrvn_robot_tcp_connect_session.h"

#include <memory>
#include <mutex>
#include <string>

namespace vemo::kairon::pilot_deck {

class Robot : public IRobot {
public:
    using ControllerPtr = std::shared_ptr<robot_platforms::kairon::ctrl::Controller>;

    Robot(std::string id, std::string name, NrvnRobotTcpConnectSession connectSession);
    // Detaches the controller, which waits for its threads.
    ~Robot() override;

    std::string getId() const override;
    std::string getName() const override;
    std::string getIp() const override;
    ControllerPtr getController() const override;
    IRobotData* getRobotData() const override;
    NrvnRobotClientDataModelHolder* getDataModelHolder() const override;
    const NrvnRobotTcpConnectSession& getConnectSession() const { return connectSession_; }

    // Once. std::runtime_error, leaving the robot as it was, for a null
    // controller or data, or when either is already set.
    void setRobotControllerAndData(ControllerPtr controller, IRobotData* robotData,
                                   NrvnRobotClientDataModelHolder* dataModelHolder = nullptr);
    // Disconnects and drops the controller (returns when its threads have
    // ended) and forgets the data model.
    void detachController();

private:
    const std::string id_;
    const std::string name_;
    const NrvnRobotTcpConnectSession connectSession_;

    mutable std::mutex mutex_;
    ControllerPtr controller_;
    IRobotData* robotData_ = nullptr;
    NrvnRobotClientDataModelHolder* dataModelHolder_ = nullptr;
};

} // namespace vemo::kairon::pilot_deck
