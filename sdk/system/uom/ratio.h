// A unit's exact ratio to its base unit, numerator over denominator, in an
// integer and a floating form. Plain values; any thread.
#pragma once

#include <cstdint>

namespace vemo::system::uom {

template <typename T>
struct BasicRatio {
    T numerator;
    T denominator;

    // Not reduced: {1, 1000} * {1000, 1} is {1000, 1000}.
    BasicRatio operator*(const BasicRatio& other) const
    {
        return {numerator * other.numerator, denominator * other.denominator};
    }
    T value() const { return numerator / denominator; }
};

using Ratio = BasicRatio<std::uint64_t>;
using FloatRatio = BasicRatio<double>;

} // namespace vemo::system::uom
