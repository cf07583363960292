// The command line of the fake robot executable:
//   pilotdeck_fake_robot --port N [--seconds S] [--robots K] [--health-error]
// Read once by its main, on the main thread.
#pragma once

#include <boost/optional.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace pilotdeck::test {

struct FakeRobotOptions {
    uint16_t port = 0;                 // the first robot's; the others follow on
    boost::optional<double> seconds;   // none: until a signal ends it
    int robots = 1;
    bool healthError = false;          // each robot reports a health error until cleared
    bool help = false;
};

// The arguments after the program name. Throws std::invalid_argument with a
// message for the user when they cannot be read.
FakeRobotOptions parseFakeRobotOptions(const std::vector<std::string>& arguments);

extern const char* const fakeRobotUsage;

} // namespace pilotdeck::test
