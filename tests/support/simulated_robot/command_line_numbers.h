// The numbers of the simulated robot's and lidar's command lines, read with
// the reason a user is shown when one cannot be used ("--port takes a whole
// number from 1 to 65535, not 0"). Called by their option parsers.
#pragma once

#include <string>

namespace pilotdeck::test {

// Throws std::invalid_argument when the text is not a finite number.
double numberOf(const std::string& option, const std::string& text);
// Throws std::invalid_argument when the text is not a whole number from least to most.
long wholeNumberOf(const std::string& option, const std::string& text, long least, long most);
// A running time in seconds, above 0 and at most about four months.
double secondsOf(const std::string& option, const std::string& text);

} // namespace pilotdeck::test
