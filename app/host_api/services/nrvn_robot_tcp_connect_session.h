// The addresses of one robot connection: carried by connect results, listed by
// the robot info service (host holds the remembered name there) and stored by
// the discovery widget. Plain value, any thread; a Qt meta-type so that it
// travels in queued signals.
#pragma once

#include <QMetaType>

#include <string>

namespace vemo::kairon::pilot_deck {

struct NrvnRobotTcpConnectSession {
    std::string host;
    std::string ip;
    int port = 0;

    bool operator==(const NrvnRobotTcpConnectSession& other) const
    {
        return host == other.host && ip == other.ip && port == other.port;
    }
};

} // namespace vemo::kairon::pilot_deck

Q_DECLARE_METATYPE(vemo::kairon::pilot_deck::NrvnRobotTcpConnectSession)
