// The robots the operator remembered: display name, avatar picture and
// address, kept in the local database. Connect types: 1 found by discovery,
// 2 entered by address and port. Used by the discovery widget, the robot list
// and the connect dialog on the GUI thread.
#pragma once

#include "host_api/services/nrvn_robot_tcp_connect_session.h"

#include <QString>

#include <boost/optional.hpp>

#include <vector>

namespace vemo::kairon::pilot_deck {

class IRobotInfoManager {
public:
    virtual ~IRobotInfoManager() = default;

    // Every address-entered robot of that name; true when the statement ran,
    // whether or not a row matched.
    virtual bool renameRobot(const QString& oldName, const QString& newName) = 0;
    // The first such robot's avatar ("" is present: the default picture).
    virtual boost::optional<QString> getAvatar(const QString& name, int connectType) = 0;
    // Sets avatar, ip and port of the robot with that name and type, or adds
    // it; false when the write fails.
    virtual bool updateRobot(const QString& name, int connectType, const QString& avatar, const QString& ip,
                             int port) = 0;
    // Adds an address-entered robot named after ip unless a robot of any type
    // has that ip and port.
    virtual void addRobotAddress(const QString& ip, int port) = 0;
    // Forgets every address-entered robot with that ip and port.
    virtual void removeRobot(const QString& ip, int port) = 0;
    // Appends the address-entered robots (name in host); out is not cleared.
    virtual void listRobots(std::vector<NrvnRobotTcpConnectSession>& out) = 0;
};

} // namespace vemo::kairon::pilot_deck
