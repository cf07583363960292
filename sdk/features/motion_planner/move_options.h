// The options of a move request: a mode, a set of flag bits and four optional
// values. Plain value, any thread; its JSON form lives with the motion values.
#pragma once

#include <boost/optional.hpp>

#include <cstdint>

namespace vemo::features::motion_planner {

struct MoveOptions {
    int32_t mode = 0;
    int32_t flags = 0;
    boost::optional<double> speed_ratio;
    boost::optional<int32_t> fail_retry_count;
    boost::optional<double> yaw;
    boost::optional<double> acceptable_precision;

    MoveOptions() = default;
    MoveOptions(int32_t mode_, int32_t flags_) : mode(mode_), flags(flags_) {}

    void addFlag(int32_t flag) { flags |= flag; }
    // True when every bit of flag is set.
    bool hasFlag(int32_t flag) const { return (flags & flag) == flag; }
};

} // namespace vemo::features::motion_planner
