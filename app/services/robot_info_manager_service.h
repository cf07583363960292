// Remembered robots in the table pd_robot_info of data.db; uniqueness of names
// and addresses comes only from the checks of updateRobot and addRobotAddress.
// Created at start-up after the configuration and login-record services and
// found by IRobotInfoManager. Runs on its callers' threads and takes no lock.
#pragma once

#include "services/detail/table_service.h"
#include "services/i_robot_info_manager.h"

namespace vemo::kairon::pilot_deck {

class RobotInfoManagerService : public detail::TableService<RobotInfoManagerService, IRobotInfoManager> {
public:
    static constexpr int connectTypeDiscovered = 1;
    static constexpr int connectTypeAddress = 2;

    RobotInfoManagerService();

    bool renameRobot(const QString& oldName, const QString& newName) override;
    boost::optional<QString> getAvatar(const QString& name, int connectType) override;
    bool updateRobot(const QString& name, int connectType, const QString& avatar, const QString& ip,
                     int port) override;
    void addRobotAddress(const QString& ip, int port) override;
    void removeRobot(const QString& ip, int port) override;
    void listRobots(std::vector<NrvnRobotTcpConnectSession>& out) override;

private:
    bool insert(const QString& name, int connectType, const QString& avatar, const QString& ip, int port);
};

} // namespace vemo::kairon::pilot_deck
