// The addresses the manual connection dialog's server tabs and the IP
// configuration dialog start with: settings in the host's store, the factory
// addresses where a setting is absent or blank. GUI thread.
#pragma once

#include <QString>

#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class IConfigManager;

struct LidarServerDefaults {
    static constexpr const char* tcpAddressKey = "framegrabber/tcp_lidar_address";
    static constexpr const char* udpAddressKey = "framegrabber/udp_lidar_address";
    static constexpr const char* mappingAddressKey = "framegrabber/mapping_lidar_address";

    QString tcpAddress = "192.168.0.7";
    // A UDP lidar's factory address, which the IP configuration dialog offers too.
    QString udpAddress = "192.168.11.2";
    // The robot platform's access point, where its mapping lidar answers.
    QString mappingAddress = "192.168.11.1";

    // The factory addresses with every set, non-blank setting of config in place.
    static LidarServerDefaults read(const boost::shared_ptr<IConfigManager>& config);
};

} // namespace vemo::kairon::pilot_deck
