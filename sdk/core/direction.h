// The direction of a relative move: one robot-defined code (0 forward,
// 1 backward, 2 turn right, 3 turn left), passed through unchecked. Plain value.
#pragma once

#include <cstdint>

namespace vemo::core {

class Direction {
public:
    enum Value : int32_t { Forward = 0, Backward = 1, TurnRight = 2, TurnLeft = 3 };

    Direction() = default;
    constexpr Direction(int32_t value) : value_(value) {}

    constexpr int32_t value() const { return value_; }

private:
    int32_t value_ = Forward;
};

} // namespace vemo::core
