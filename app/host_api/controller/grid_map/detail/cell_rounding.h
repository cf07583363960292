// Float-to-cell conversions of the grid store and the brushes. Positions far
// outside any grid (or NaN) saturate instead of overflowing, so the callers'
// bounds checks refuse them. Plain functions, any thread.
#pragma once

#include <cmath>
#include <cstdint>

namespace vemo::kairon::pilot_deck::detail {

// Truncated toward zero; NaN gives the lowest index.
inline int64_t truncateToCell(float value)
{
    constexpr float limit = 4.0e18f;
    if (!(value > -limit)) return static_cast<int64_t>(-limit);
    if (value >= limit) return static_cast<int64_t>(limit);
    return static_cast<int64_t>(value);
}

// 0.5 added, then truncated toward zero.
inline int64_t roundToNearest(float value) { return truncateToCell(value + 0.5f); }
// 0.5 added, then the floor.
inline int64_t roundDownToNearest(float value) { return truncateToCell(std::floor(value + 0.5f)); }
inline int64_t floorToCell(float value) { return truncateToCell(std::floor(value)); }

} // namespace vemo::kairon::pilot_deck::detail
