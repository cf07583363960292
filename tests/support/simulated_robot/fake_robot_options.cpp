#include "support/simulated_robot/fake_robot_options.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace pilotdeck::test {
namespace {

constexpr int mostRobots = 100;
constexpr double mostSeconds = 1e7;  // about four months

double numberOf(const std::string& option, const std::string& text)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value))
        throw std::invalid_argument(option + " needs a number, not \"" + text + "\"");
    return value;
}

long wholeNumberOf(const std::string& option, const std::string& text, long least, long most)
{
    const double value = numberOf(option, text);
    if (value != std::floor(value) || value < least || value > most)
        throw std::invalid_argument(option + " takes a whole number from " + std::to_string(least) + " to " +
                                    std::to_string(most) + ", not " + text);
    return static_cast<long>(value);
}

} // namespace

const char* const fakeRobotUsage =
    "usage: pilotdeck_fake_robot --port N [--seconds S] [--robots K]\n"
    "Serves K simulated robots (default 1) on 127.0.0.1 ports N to N+K-1 for S seconds\n"
    "(default: until interrupted).\n";

FakeRobotOptions parseFakeRobotOptions(const std::vector<std::string>& arguments)
{
    FakeRobotOptions options;
    bool portGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            return options;
        }
        if (option != "--port" && option != "--seconds" && option != "--robots")
            throw std::invalid_argument("unknown option \"" + option + "\"");
        if (i + 1 == arguments.size())
            throw std::invalid_argument(option + " needs a value");
        const std::string& value = arguments[++i];
        if (option == "--port") {
            options.port = static_cast<uint16_t>(wholeNumberOf(option, value, 1, 65535));
            portGiven = true;
        } else if (option == "--robots") {
            options.robots = static_cast<int>(wholeNumberOf(option, value, 1, mostRobots));
        } else {
            options.seconds = numberOf(option, value);
            if (!(*options.seconds > 0 && *options.seconds <= mostSeconds))
                throw std::invalid_argument("--seconds takes a time above 0 and at most 10000000, not " + value);
        }
    }
    if (!portGiven)
        throw std::invalid_argument("--port is needed");
    if (options.port + options.robots - 1 > 65535)
        throw std::invalid_argument("the ports of " + std::to_string(options.robots) + " robots from " +
                                    std::to_string(options.port) + " go past 65535");
    return options;
}

} // namespace pilotdeck::test
