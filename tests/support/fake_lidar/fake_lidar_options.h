// The command line of the fake lidar executable:
//   pilotdeck_fake_lidar --tcp PORT [--udp PORT] [--model M] [--seconds S]
// Read once by its main, on the main thread.
#pragma once

#include <boost/optional.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace pilotdeck::test {

struct FakeLidarOptions {
    uint16_t tcpPort = 0;
    boost::optional<uint16_t> udpPort;  // none: no UDP link
    std::string model;                  // one of fakeLidarModelNames()
    boost::optional<double> seconds;    // none: until a signal ends it
    bool help = false;
};

// The arguments after the program name. Throws std::invalid_argument with a
// message for the user when they cannot be read.
FakeLidarOptions parseFakeLidarOptions(const std::vector<std::string>& arguments);

// The usage text, with the models offered.
std::string fakeLidarUsage();

} // namespace pilotdeck::test
