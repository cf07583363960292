/*
 * Turns the argument list into a FakeLidarOptions in one pass from left to right, and builds the
 * usage text. The first argument that cannot be read ends the pass with std::invalid_argument, and
 * the check that a TCP port was given comes last. The model names in the usage and in the error
 * text come from fakeLidarModelNames().
 */
#include "support/fake_lidar/fake_lidar_options.h"

#include "support/fake_lidar/fake_lidar_models.h"
#include "support/simulated_robot/command_line_numbers.h"

#include <stdexcept>

namespace pilotdeck::test {

namespace {

std::string modelList()
{
    std::string list;
    for (const std::string& name : fakeLidarModelNames()) list += (list.empty() ? "" : ", ") + name;
    return list;
}

uint16_t portOf(const std::string& option, const std::string& value)
{
    // The bounds make the narrowing to 16 bits lossless; 0, which SimulatedLidar would take as an
    // ephemeral port, lies outside them.
    return static_cast<uint16_t>(wholeNumberOf(option, value, 1, 65535));
}

} // namespace

std::string fakeLidarUsage()
{
    return "usage: pilotdeck_fake_lidar --tcp PORT [--udp PORT] [--model M] [--seconds S]\n"
           "Serves a simulated lidar scanning the fake robot's room on 127.0.0.1, on the TCP port\n"
           "and the UDP port, for S seconds (default: until interrupted). Models: " +
           modelList() + " (default " + defaultFakeLidarModel + ").\n";
}

FakeLidarOptions parseFakeLidarOptions(const std::vector<std::string>& arguments)
{
    FakeLidarOptions options;
    options.model = defaultFakeLidarModel;
    bool tcpGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Help ends the pass at once, so it needs no --tcp and later arguments stay unread; an
        // error before it still throws.
        if (option == "--help" || option == "-h") {
            options.help = true;
            return options;
        }
        // Checked ahead of the value, so an unknown last argument is reported as unknown, and the
        // final else below can only be --seconds.
        if (option != "--tcp" && option != "--udp" && option != "--model" && option != "--seconds")
            throw std::invalid_argument("unknown option \"" + option + "\"");
        if (i + 1 == arguments.size())
            throw std::invalid_argument(option + " needs a value");
        // The next argument is the value whatever it looks like: "--tcp --udp" hands "--udp" to
        // portOf. A repeated option overwrites the earlier one.
        const std::string& value = arguments[++i];
        if (option == "--tcp") {
            options.tcpPort = portOf(option, value);
            tcpGiven = true;
        } else if (option == "--udp") {
            options.udpPort = portOf(option, value);
        } else if (option == "--model") {
            // main dereferences the profile of this name without a check, so a name without one
            // must stop here.
            if (!fakeLidarModel(value))
                throw std::invalid_argument("--model takes one of " + modelList() + ", not \"" + value + "\"");
            options.model = value;
        } else {
            options.seconds = secondsOf(option, value);
        }
    }
    if (!tcpGiven)
        throw std::invalid_argument("--tcp is needed");
    return options;
}

} // namespace pilotdeck::test
