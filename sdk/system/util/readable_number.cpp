#include "system/util/readable_number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vemo::system::util {
namespace {

// A shortest round trip never needs more than about 25 characters.
using TextBuffer = char[48];

template <typename Real>
std::string readable(Real value)
{
    // Fixed or exponent form, whichever is shorter: 123456789 but 1e-07.
    TextBuffer buffer;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value == 0 ? Real(0) : value);
    return std::string(buffer, result.ptr);
}

template <typename Real>
std::string scientific(Real value)
{
    TextBuffer buffer;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return std::string(buffer, result.ptr);
}

template <typename Real>
std::string scaled(Real value, int exponent)
{
    if (!std::isfinite(value)) return readable(value);
    // "2.36e-01" with the exponent moved by two reads back as the Real nearest 23.6.
    std::string text = scientific(value);
    const auto mark = text.find('e');
    const int shifted = std::atoi(text.c_str() + mark + 1) + exponent;
    text.replace(mark + 1, std::string::npos, std::to_string(shifted));
    Real result{};
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), result);
    // Past the type's range the plain product says it (inf, or zero).
    if (parsed.ec != std::errc()) return readable(static_cast<Real>(value * std::pow(Real(10), exponent)));
    return readable(result);
}

} // namespace

std::string readableNumber(double value)
{
    return readable(value);
}

std::string readableNumber(float value)
{
    return readable(value);
}

std::string readableScaledNumber(double value, int exponent)
{
    return scaled(value, exponent);
}

std::string readableScaledNumber(float value, int exponent)
{
    return scaled(value, exponent);
}

} // namespace vemo::system::util
