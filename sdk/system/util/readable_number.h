// The text a person reads for a number in a form or a table: the shortest
// decimal that reads back to the same value at the value's own precision, so
// 0.36 shows "0.36", not "0.35999999999999999", and a float shows its float
// digits. For screens only; files and wire formats keep their own exact texts.
// Free functions; any thread.
#pragma once

#include <string>

namespace vemo::system::util {

// 0.36 => "0.36", 1e-7 => "1e-07", 123456789.0 => "123456789"; negative zero
// reads "0", since a sign on zero tells a person nothing.
std::string readableNumber(double value);
std::string readableNumber(float value);

// value x 10^exponent, shifted on the decimal digits so a change of unit adds
// no noise: (0.236, 2) => "23.6" where 0.236 * 100 is 23.599999999999998.
std::string readableScaledNumber(double value, int exponent);
std::string readableScaledNumber(float value, int exponent);

} // namespace vemo::system::util
