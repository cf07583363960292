/*
 * Reads the arguments from left to right into one options object, taking a value after each option
 * that needs one, and checks what concerns several options together only after the loop. A
 * repeated option keeps its last value.
 */
#include "support/simulated_robot/fake_robot_options.h"

#include "support/simulated_robot/command_line_numbers.h"

#include <stdexcept>

namespace pilotdeck::test {
namespace {

constexpr int mostRobots = 100;

} // namespace

const char* const fakeRobotUsage =
    "usage: pilotdeck_fake_robot --port N [--seconds S] [--robots K] [--health-error]\n"
    "Serves K simulated robots (default 1) on 127.0.0.1 ports N to N+K-1 for S seconds\n"
    "(default: until interrupted). With --health-error each reports a health error\n"
    "until it is cleared.\n";

FakeRobotOptions parseFakeRobotOptions(const std::vector<std::string>& arguments)
{
    FakeRobotOptions options;
    bool portGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-h") {
            // Returns at once, so help works without --port and later arguments are not looked at;
            // a bad argument before it still throws.
            options.help = true;
            return options;
        }
        if (option == "--health-error") {
            options.healthError = true;
            continue;
        }
        // Names are checked before values, so an unknown option at the end is reported as unknown,
        // not as lacking a value.
        if (option != "--port" && option != "--seconds" && option != "--robots")
            throw std::invalid_argument("unknown option \"" + option + "\"");
        if (i + 1 == arguments.size())
            throw std::invalid_argument(option + " needs a value");
        // Steps past the value so the loop does not read it as an option.
        const std::string& value = arguments[++i];
        if (option == "--port") {
            options.port = static_cast<uint16_t>(wholeNumberOf(option, value, 1, 65535));
            portGiven = true;
        } else if (option == "--robots") {
            options.robots = static_cast<int>(wholeNumberOf(option, value, 1, mostRobots));
        } else {
            options.seconds = secondsOf(option, value);
        }
    }
    if (!portGiven)
        throw std::invalid_argument("--port is needed");
    // The sum is done in int, so it cannot wrap at 16 bits: port 65530 with 6 robots ends at 65535
    // and passes, with 7 it reaches 65536 and throws.
    if (options.port + options.robots - 1 > 65535)
        throw std::invalid_argument("the ports of " + std::to_string(options.robots) + " robots from " +
                                    std::to_string(options.port) + " go past 65535");
    return options;
}

} // namespace pilotdeck::test
