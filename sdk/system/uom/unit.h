// Units of measure that numeric settings may carry ("0.35m", "90deg"), with
// their exact ratios to the base unit of their dimension. Pure tables; any thread.
#pragma once

#include "system/uom/ratio.h"

#include <cstdint>
#include <string>
#include <utility>

namespace vemo::system::uom {

enum class Unit : std::uint32_t {
    metre, micrometre, millimetre, centimetre, decimetre, kilometre, mil, inch, foot, mile,
    radian, degree, pi,
    kilogram, microgram, milligram, gram, ounce, pound,
    second, microsecond, millisecond, minute, hour, day,
    ampere, microampere, milliampere,
    kelvin, celsius, fahrenheit,
    mole, candela,
};

constexpr std::uint32_t unitCount = 33;

// Exact, case-sensitive lookup ("deg" is a second name of degree).
std::pair<bool, Unit> unitFromName(const std::string& name);

// Values above 32 throw std::invalid_argument("invalid unit").
Ratio unitRatio(Unit unit);
FloatRatio unitFloatRatio(Unit unit);

} // namespace vemo::system::uom
