/*
 * Turns option text into checked numbers: the whole-number and seconds readers both start from
 * numberOf and add their own range, and each failure throws a message naming the option.
 */
#include "support/simulated_robot/command_line_numbers.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace pilotdeck::test {
namespace {

constexpr double mostSeconds = 1e7;  // about four months

} // namespace

double numberOf(const std::string& option, const std::string& text)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // "12x" leaves end at the x, and "inf" or "1e999" is not finite. Empty text needs its own
    // test, as end then points at the terminator.
    if (text.empty() || *end != '\0' || !std::isfinite(value))
        throw std::invalid_argument(option + " needs a number, not \"" + text + "\"");
    return value;
}

long wholeNumberOf(const std::string& option, const std::string& text, long least, long most)
{
    const double value = numberOf(option, text);
    // Since the value is parsed as a double, "1e3" passes as 1000 while "2.5" fails. The range
    // check precedes the cast.
    if (value != std::floor(value) || value < least || value > most)
        throw std::invalid_argument(option + " takes a whole number from " + std::to_string(least) + " to " +
                                    std::to_string(most) + ", not " + text);
    return static_cast<long>(value);
}

double secondsOf(const std::string& option, const std::string& text)
{
    const double seconds = numberOf(option, text);
    if (!(seconds > 0 && seconds <= mostSeconds))
        throw std::invalid_argument(option + " takes a time above 0 and at most 10000000, not " + text);
    return seconds;
}

} // namespace pilotdeck::test
