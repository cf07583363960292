// Reads a number with optional units ("2.5km/hour", "500 ms") into the base unit
// of its dimension. The configuration reader calls it for numeric settings given
// as text; pure functions, any thread.
#pragma once

#include "system/uom/unit.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace vemo::system::uom {

// Splits "5 kg/m*s" into "5", {kg, s}, {m}; appends to the outputs. False for
// text off the grammar or an unknown unit (the outputs may then be partial).
bool tokenizeQuantity(const std::string& text, std::string& number,
                      std::vector<Unit>& numerator, std::vector<Unit>& denominator);

// The value converted to base units (not the factor). The integer forms are
// empty when a product leaves 64 bits; the quotient truncates.
boost::optional<std::uint64_t> unitConversionFactor(std::uint64_t value, const std::vector<Unit>& numerator,
                                                  const std::vector<Unit>& denominator);
boost::optional<std::int64_t> unitConversionFactor(std::int64_t value, const std::vector<Unit>& numerator,
                                                 const std::vector<Unit>& denominator);
float unitConversionFactor(double value, const std::vector<Unit>& numerator,
                           const std::vector<Unit>& denominator);

namespace detail {
bool parseUnsignedQuantity(const std::string& text, std::uint64_t& out);
bool parseSignedQuantity(const std::string& text, std::int64_t& out);
bool parseFloatQuantity(const std::string& text, float& out);
} // namespace detail

// False, with out untouched, for bad text or a value outside T's range.
template <typename T>
bool parseQuantity(const std::string& text, T& out)
{
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "numeric field types only");
    if constexpr (std::is_floating_point_v<T>) {
        float value = 0;
        if (!detail::parseFloatQuantity(text, value))
            return false;
        out = static_cast<T>(value);
    } else if constexpr (std::is_unsigned_v<T>) {
        std::uint64_t value = 0;
        if (!detail::parseUnsignedQuantity(text, value) || value > std::numeric_limits<T>::max())
            return false;
        out = static_cast<T>(value);
    } else {
        std::int64_t value = 0;
        if (!detail::parseSignedQuantity(text, value) || value < std::numeric_limits<T>::min() ||
            value > std::numeric_limits<T>::max())
            return false;
        out = static_cast<T>(value);
    }
    return true;
}

bool parseValueWithUnit(const std::string& text, float& out);

} // namespace vemo::system::uom
